// Plays a level's shipped solution (content/solutions/NN.txt, NN the build
// index) for the pause menu's "Show me": the level restarts and the script
// plays it through the runner's commands, frame by frame; a moment after the
// script ends the level starts again and the player has it.
//
// With a gun other than the pistol selected, the level is first solved for
// that gun (the verifier in a child process, within its trial budget, off the
// frame) and that solution plays; when none is found the shipped one plays,
// with the pistol, and the banner says so.
//
// The replay plays a fresh game, as the verifier proved it: every class-wide
// field at its start-up value but the gun it was solved with, and a scratch
// data folder (so the player's skin does not change it, and its win is saved nowhere). Afterwards every
// class-wide field is as it was before: watching grades nothing and pays
// nothing; only the price paid stays. A price paid for a replay that never
// starts (the player leaves while the search goes on, or there is nothing to
// play) is given back.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/LevelProver.h"
#include "runner/ScriptPlayer.h"
#include "platform/Content.h"

namespace engine {
class Engine;
}

namespace runner {

class Runner;

class SolutionReplay {
 public:
  // Serves the ShowSolution button through `runner` until destroyed.
  SolutionReplay(engine::Engine& engine, Runner& runner);
  ~SolutionReplay();
  SolutionReplay(const SolutionReplay&) = delete;
  SolutionReplay& operator=(const SolutionReplay&) = delete;

  static std::string SolutionPath(const std::string& contentFolder, int buildIndex);
  bool playing() const { return level_ >= 0 || requested_.has_value(); }
  // Ends a replay under way and gives the level back (the player asked to stop).
  void stop();

  static constexpr int kLingerFrames = 90;  // after the script, so the win can be seen
  // Whether a solution for the player's gun is being looked for.
  bool solving() const { return solving_ >= 0; }
  // The gun the replay on show plays with (1, the pistol).
  int shownGun() const { return gun_; }
  // The gun the player asked for, when no solution was found for it.
  int missedGun() const { return missedGun_; }
  // What the band over the replay says.
  std::string caption() const;
  // The program that searches for the player's gun (this one by default) and
  // its trial budget (0: the verifier's own).
  void configureSolver(std::string program, int trials) {
    solver_.setProgram(std::move(program));
    solverTrials_ = trials;
  }

 private:
  void endOfFrame();
  void request(int level);
  void solved();
  void begin(int level, std::vector<std::string> lines, int gun);
  void finish(bool reload);
  void dropSearch();
  void refund();

  engine::Engine& engine_;
  ScriptPlayer player_;
  std::optional<int> requested_;
  int level_ = -1;
  int lingerLeft_ = -1;  // counting down once the script has ended
  editor::LevelProver solver_;
  int solving_ = -1, solvingGun_ = 1;  // the level and gun being solved
  int gun_ = 1, missedGun_ = 0;
  int solverTrials_ = 0;
  int paid_ = 0;  // gold paid for the replay asked for, until it starts
  // Solutions found for (level, gun) this run; empty: none found.
  std::map<std::pair<int, int>, std::vector<std::string>> found_;
  std::map<std::string, engine::Json> saved_;  // "Class.Field" -> value before the replay
  std::string dataFolder_, scratch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the engine's hook outlives us
};

}  // namespace runner
