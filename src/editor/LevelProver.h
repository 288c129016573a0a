// Proves a level for the game without holding up a frame: the verifier runs
// in a child process of the game (its class-wide fields are the game's own
// statics, which a second engine in this process would share), which reports
// each trial on its standard error and its result as JSON on standard output.
// The frame only polls the pipes. Cancelling ends the child. In the browser,
// which starts no processes, the child is a worker of the page with its own
// instance of the game's module (web/pre.js), running the same --prove.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "verify/Verifier.h"

namespace editor {

class LevelProver {
 public:
  // What to prove: a level file, or a shipped level by build index, with a gun.
  struct Job {
    std::string level;  // a file, or a build index in digits
    int gun = 1;
    bool winOnly = false;
    int trials = 0;  // the win search's budget; 0: the verifier's own
  };

  LevelProver() = default;
  ~LevelProver() { cancel(); }
  LevelProver(const LevelProver&) = delete;
  LevelProver& operator=(const LevelProver&) = delete;

  // Starts a proof; false (with the reason) when no process could be started.
  bool start(const std::string& contentFolder, const Job& job, std::string& why);
  // The game's binary the child runs; by default this process's own.
  void setProgram(std::string program) { program_ = std::move(program); }
  // Reads what the child has said; call once a frame. True once it has finished.
  bool poll();
  void cancel();
  bool running() const { return pid_ > 0; }
  // The share of the budget played so far, 0 to 1.
  float progress() const { return budget_ > 0 ? static_cast<float>(played_) / budget_ : 0.0f; }
  // The result, once finished; nullopt when the child failed.
  const std::optional<verify::VerifyResult>& result() const { return result_; }

 private:
  void readProgress();
  void finish();

  std::string program_;
  int pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string outText_, errText_;
  int played_ = 0, budget_ = 0;
  std::optional<verify::VerifyResult> result_;
};

// The child's side (`trickshot --prove LEVEL`): returns the exit code.
int ProveForGame(const std::string& contentFolder, const std::string& level, int gun, bool winOnly, int trials = 0);

}  // namespace editor
