/*
 * Turns `touch` lines into SDL finger events for an Input of its own. The command and the releaser
 * share one Finger, which remembers the last position for the lift and whether a lift is still
 * owed.
 */
#include "runner/TouchCommands.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runner/Runner.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Input.h"

namespace runner {

namespace {

struct Finger {
  explicit Finger(engine::Engine& e) : input(e) {}
  engine::Input input;
  float x = 0, y = 0;  // where it last was, canvas pixels
  bool down = false;

  // SDL finger positions are fractions of the window, so pixels are divided by the canvas size: x
  // 360 of 720 is sent as 0.5. The canvas size is also passed as the window's size, to match.
  void send(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = 1;
    ev.tfinger.x = x / engine::kCanvasWidth;
    ev.tfinger.y = y / engine::kCanvasHeight;
    input.handle(ev, engine::View{}, {1, 1}, {engine::kCanvasWidth, engine::kCanvasHeight});
  }
};

// `stod` stops at the first character it cannot use, so comparing `used` refuses `12a`; it also
// accepts `nan` and `inf`, hence the finite test. Words that are no number throw and end as false.
// Both 0 and the limit are allowed.
bool ParsePixel(const std::string& word, float limit, float& out) {
  try {
    size_t used = 0;
    double v = std::stod(word, &used);
    if (used != word.size() || !std::isfinite(v) || v < 0 || v > limit) return false;
    out = static_cast<float>(v);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void AddTouchCommands(Runner& runner, engine::Engine& engine) {
  auto finger = std::make_shared<Finger>(engine);
  runner.addCommand("touch", "touch down X Y | touch move X Y | touch up",
                    [finger](const std::vector<std::string>& a, std::string& why) {
                      const std::string verb = a.empty() ? "" : a[0];
                      if (verb == "up" && a.size() == 1) {
                        finger->send(SDL_FINGERUP);
                        finger->down = false;
                        return true;
                      }
                      if ((verb == "down" || verb == "move") && a.size() == 3) {
                        float x, y;
                        // Both words are checked before the finger changes, so a bad line leaves
                        // it where it was.
                        if (!ParsePixel(a[1], engine::kCanvasWidth, x) || !ParsePixel(a[2], engine::kCanvasHeight, y))
                          return why = "X is 0 to 720 and Y 0 to 1280, canvas pixels from the top left", false;
                        finger->x = x, finger->y = y;
                        finger->send(verb == "down" ? SDL_FINGERDOWN : SDL_FINGERMOTION);
                        // A move alone does not count as a press, so it leaves nothing to release.
                        finger->down = finger->down || verb == "down";
                        return true;
                      }
                      why = "expected touch down X Y, touch move X Y or touch up";
                      return false;
                    });
  runner.addReleaser([finger] { return finger->down ? std::vector<std::string>{"touch up"} : std::vector<std::string>{}; });
}

}  // namespace runner
