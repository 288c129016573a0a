// The game in a window: the engine's loop at the target frame rate, drawn
// and played with SDL. With --screenshot FILE it runs --frames N frames (1 if
// not given) on a fixed clock, writes the last one as a PNG and quits; with
// --frames alone it quits after N frames.
//
// Input is delivered between frames, where the headless runner runs its
// commands. A session that is recorded (--record) or replayed (--replay)
// runs on the runner's fixed clock, one frame of 1 / target rate each, and
// plays the player's pointer and keys through the runner's own commands
// (see WindowCommands.h), so its script replays headless to the same state.
// The same holds while "Show me" plays a level's solution.
#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace runner {
class Runner;
}

namespace editor {
struct OwnLevelPlay;
}

namespace app {

// One window session; frame() runs one frame, so a loop of the platform's
// choosing can drive it.
class WindowSession {
 public:
  // With `own` (kept by the caller), the session plays that level instead of a scene.
  WindowSession(const Options& options, const std::string& contentFolder, const editor::OwnLevelPlay* own = nullptr);
  ~WindowSession();
  // Opens the window and loads the first scene; 0, else the exit code (the
  // reason is printed).
  int open();
  // Input, one frame, drawing; false once the session is over.
  bool frame();
  // Seconds until the next frame is due (the caller waits that long).
  double secondsToNextFrame() const;
  // The exit code, once frame() has returned false.
  int finish();

  engine::Engine& engine();
  runner::Runner& runner();

 private:
  struct Parts;
  std::unique_ptr<Parts> p_;
};

// With `own`, the window plays that level (see editor/OwnLevel.h) instead of a scene.
int RunWindow(const Options& options, const std::string& contentFolder, const editor::OwnLevelPlay* own = nullptr);

}  // namespace app
