// Pointer, touch and keyboard from SDL events to the interface's buttons.
// A pointer down over a button presses it; up over the same button releases
// and clicks it, up anywhere else only releases it. Every finger is a pointer
// of its own. Keys work the buttons that carry a KeyShortcut the same way.
// With Shift held, a key works the "Shift+NAME" shortcuts if there are any.
// Overlays that are showing see the pointer and the keys first. A pointer
// down that meets no image of the interface is on the play field: it and its
// drags and lift go to the PointerListeners, in world units under the level
// camera; every pointer or key down tells them of a press first, and one
// they take goes no further. While a field is being typed into (TextEntry),
// keys type into it instead, and a pointer down ends the typing.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Handle.h"
#include "platform/ui/Overlay.h"
#include "platform/window/View.h"

namespace engine {

class Engine;
class Button;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}

  // One event: `view` is the viewport of the frame on screen, `pixelsPerPoint`
  // turns mouse coordinates (window points) into its pixels, and
  // `pixelSize` is the whole drawing area in pixels (for touch).
  void handle(const SDL_Event& e, const View& view, Vec2 pixelsPerPoint, Vec2 pixelSize);
  // Lets go of every held pointer and key (the window lost the focus).
  void releaseAll();
  // A key by SDL's name for it ("Escape", "R", "Left", "Left Shift"), pressed
  // or let go through handle(), as the window delivers it (the runner's keys).
  // False when SDL knows no key of that name.
  bool deliverKey(const std::string& keyName, bool down);
  // Text typed, as the window delivers it (the runner's `type`).
  void deliverText(const std::string& text);
  std::vector<Overlay*> overlays;

  // The shortcut name of a key: "Left" for the left arrow and A, "Right" for
  // the right arrow and D, "Space", "Escape", "R", else SDL's name for it.
  static std::string ShortcutName(SDL_Keycode key);

 private:
  using PointerId = int64_t;
  static constexpr PointerId kMouse = -1;

  void pointerDown(PointerId id, Vec2 canvasPoint);
  void pointerUp(PointerId id, Vec2 canvasPoint);
  void pointerMove(PointerId id, Vec2 canvasPoint);
  bool tellPress();  // true when a listener took the press
  void keyDown(SDL_Keycode key, bool shift);
  void typingKey(SDL_Keycode key);
  void keyUp(SDL_Keycode key);
  Overlay* showingOverlay() const;

  using Held = Ref<Button>;

  Engine& engine_;
  std::map<PointerId, Held> pointers_;
  std::set<PointerId> fieldPointers_;  // down on the play field, not on a button
  // Shift keys held, for events that come without the modifier state (scripts).
  std::set<SDL_Keycode> shiftKeys_;
  std::map<SDL_Keycode, std::vector<Held>> keys_;
};

}  // namespace engine
