// The window's pointer and keys as runner lines, so that a window session
// plays through the very commands a runner script uses (and can be recorded
// as one): the mouse, or one finger, as `touch down X Y` / `touch move X Y` /
// `touch up` in pixels of the 720 x 1280 canvas (top left, y down), keys
// as `keydown NAME` / `keyup NAME` by SDL's key name, and text typed into a
// field as `type "TEXT"`.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/window/View.h"

namespace runner {

class WindowCommands {
 public:
  // The lines for one event; the arguments are engine::Input::handle's.
  std::vector<std::string> translate(const SDL_Event& e, const engine::View& view, engine::Vec2 pixelsPerPoint,
                                     engine::Vec2 pixelSize);
  // The runner has let go of everything held (Runner::releaseHeld): the
  // pointer and keys pressed so far are forgotten, and their lifts say nothing.
  void forgetHeld();
  // A canvas point as the words "X Y" of a touch line, to 1/100 pixel.
  static std::string TouchWords(engine::Vec2 canvasPoint);

 private:
  enum class Pointer { None, Mouse, Finger };
  std::vector<std::string> pointer(Uint32 type, engine::Vec2 canvasPoint);

  Pointer pointer_ = Pointer::None;
  SDL_FingerID finger_ = 0;
  std::string at_;  // where the pointer last was, as touch words
  std::set<std::string> keys_;
};

}  // namespace runner
