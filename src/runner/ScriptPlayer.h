// Plays a runner script inside a running game, one frame at a time: the
// lines between two `frames` (or `seconds`) lines run between frames, at the
// engine's end of frame, exactly where the headless runner runs them, so a
// window shows what the runner computes. Every other line goes to the runner.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace runner {

class Runner;

class ScriptPlayer {
 public:
  ScriptPlayer(engine::Engine& engine, Runner& runner);

  // Starts a script (its lines, named `name` in messages); its first lines run now.
  void play(std::vector<std::string> lines, std::string name);
  bool playing() const { return state_->playing; }
  // Stops it; whatever its lines held (a key, a finger) is let go.
  void stop();

  // Each line the player ran through the runner (not `frames` or `seconds`).
  std::function<void(const std::string& line)> onLine;
  // The script ended: 0 when every line ran, 2 after a bad line (reported on
  // standard error as the runner reports it).
  std::function<void(int code)> onEnd;

 private:
  struct State {
    bool playing = false;
    std::vector<std::string> lines;
    std::string name;
    size_t next = 0;
    long framesLeft = 0;
    double secondsGoal = -1, secondsRun = 0;  // a `seconds` line under way
  };
  void betweenFrames();
  bool waitingForFrames();
  void runLines();
  void end(int code);
  void letGo();

  engine::Engine& engine_;
  Runner& runner_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The lines of a script file; false with a reason when it cannot be read or
// holds more than kMaxReplayBytes.
inline constexpr size_t kMaxReplayBytes = size_t{16} << 20;
bool ReadScript(const std::string& path, std::vector<std::string>& lines, std::string& why);

// The scene named by a script's first line `# scene N` (as --record writes it), or -1.
int ScriptStartScene(const std::vector<std::string>& lines);

}  // namespace runner
