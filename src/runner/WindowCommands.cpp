/*
 * Translates SDL events into runner lines while keeping track of what is held. `pointer_` names
 * the one device that holds the touch, and events from the other are dropped until it lifts.
 * Presses outside the canvas start nothing, but a drag that leaves it goes on, clamped to the
 * edge.
 */
#include "runner/WindowCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui/Canvas.h"
#include "runner/Runner.h"

namespace runner {

namespace {

// Two decimals are printed and trailing zeros trimmed: 12.50 becomes `12.5`, and 100.00 becomes
// `100`, the point shielding the whole part's zeros. A tiny negative such as -0.001 comes out as
// `-0` and is turned into `0`.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", std::round(v * 100.0) / 100.0);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

bool OnCanvas(engine::Vec2 c) {
  return std::abs(c.x) <= engine::kCanvasWidth / 2 && std::abs(c.y) <= engine::kCanvasHeight / 2;
}

}  // namespace

// Canvas points have their origin at the centre with y up, so the axes are shifted and y flipped:
// (0, 0) gives `360 640` and (-100, 200) gives `260 440`.
std::string WindowCommands::TouchWords(engine::Vec2 c) {
  const float x = std::clamp(c.x + engine::kCanvasWidth / 2, 0.0f, engine::kCanvasWidth);
  const float y = std::clamp(engine::kCanvasHeight / 2 - c.y, 0.0f, engine::kCanvasHeight);
  return Number(x) + " " + Number(y);
}

std::vector<std::string> WindowCommands::pointer(Uint32 type, engine::Vec2 c) {
  const bool down = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN;
  const bool up = type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP;
  std::vector<std::string> lines;
  if (down) {
    if (!OnCanvas(c)) return lines;  // on the bars beside the game
    // Reached when the mouse is pressed again with no release seen; the old touch is lifted first.
    if (pointer_ != Pointer::None) lines.push_back("touch up");
    at_ = TouchWords(c);
    lines.push_back("touch down " + at_);
    return lines;
  }
  const std::string words = TouchWords(c);
  // The lift comes where the finger last was: a move first if it went on.
  if (words != at_) lines.push_back("touch move " + words);
  at_ = words;
  if (up) lines.push_back("touch up");
  return lines;
}

std::vector<std::string> WindowCommands::translate(const SDL_Event& e, const engine::View& view,
                                                   engine::Vec2 perPoint, engine::Vec2 pixelSize) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // Touches come as finger events; SDL's mouse copies of them are ignored.
      const bool motion = e.type == SDL_MOUSEMOTION;
      if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return {};
      if (!motion && e.button.button != SDL_BUTTON_LEFT) return {};
      // A press is refused while a finger holds the touch; motion and release count only if the
      // mouse holds it.
      if (e.type == SDL_MOUSEBUTTONDOWN ? pointer_ == Pointer::Finger : pointer_ != Pointer::Mouse) return {};
      const float x = motion ? e.motion.x : e.button.x, y = motion ? e.motion.y : e.button.y;
      auto lines = pointer(e.type, view.pixelToCanvas({x * perPoint.x, y * perPoint.y}));
      // An empty result means the press fell outside the canvas, so the mouse holds nothing and
      // its later motion and release stay silent.
      if (e.type == SDL_MOUSEBUTTONDOWN && !lines.empty()) pointer_ = Pointer::Mouse;
      if (e.type == SDL_MOUSEBUTTONUP) pointer_ = Pointer::None;
      return lines;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // One finger at a time: the runner has one.
      if (e.type == SDL_FINGERDOWN ? pointer_ != Pointer::None
                                   : pointer_ != Pointer::Finger || e.tfinger.fingerId != finger_)
        return {};
      auto lines = pointer(e.type, view.pixelToCanvas({e.tfinger.x * pixelSize.x, e.tfinger.y * pixelSize.y}));
      if (e.type == SDL_FINGERDOWN && !lines.empty()) pointer_ = Pointer::Finger, finger_ = e.tfinger.fingerId;
      if (e.type == SDL_FINGERUP) pointer_ = Pointer::None;
      return lines;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.type == SDL_KEYDOWN && e.key.repeat) return {};
      const std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) return {};
      // The set pairs the lines: a second press of a held key says nothing, nor does the release
      // of a key not in it.
      if (e.type == SDL_KEYDOWN) return keys_.insert(name).second ? std::vector<std::string>{"keydown " + LineWord(name)}
                                                                  : std::vector<std::string>{};
      return keys_.erase(name) ? std::vector<std::string>{"keyup " + LineWord(name)} : std::vector<std::string>{};
    }
    case SDL_TEXTINPUT: {
      // A line's quotes are no part of its words: a typed " cannot go into one.
      std::string text = e.text.text;
      std::erase(text, '"');
      if (text.empty()) return {};
      return {"type " + LineWord(text)};
    }
    default:
      return {};
  }
}

// `at_` and `finger_` can stay, since the next press overwrites them before they are read.
void WindowCommands::forgetHeld() {
  pointer_ = Pointer::None;
  keys_.clear();
}

}  // namespace runner
