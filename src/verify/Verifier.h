// The level verifier: plays a level headless, searching aim positions and
// shot timing for a winning sequence, and reports what it reached and how
// many first-shot aims win.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "verify/LevelPlayer.h"
#include "platform/Content.h"

namespace verify {

// A gem post's way into its secret level, with the post's gem in the record.
struct SecretRoute {
  int scene = -1;
  bool reachable = false;
  int shots = 0;
};

struct VerifyResult {
  int scene = -1;
  std::string name;
  bool winnable = false;
  int shotsUsed = 0;
  std::string bestTier = "none";  // platinum, gold, silver, bronze, none (not a regular level)
  bool hasWeird = false;        // a weird thing or horseshoe that clearing the crates releases
  bool weirdReachable = false;  // won with it
  int aimWins = 0;              // first-shot aims of the grid that win with that one shot
  int aimCount = 0;             // aims in the grid
  int trials = 0;
  double seconds = 0;
  std::vector<Shot> solution;
  std::string script;  // the solution as a runner script (levels with an enemy)
  std::vector<SecretRoute> secrets;
  std::string error;

  bool passed() const;
  // The share of first-shot aims that win, in whole percent.
  int aimShare() const;

  engine::Json toJson() const;
  static VerifyResult FromJson(const engine::Json& j);
};

// How long one search may go on before it gives up, in trials (a trial plays
// a shot sequence from the level start), so the answer is the same anywhere.
// The weird thing and the secret levels take more shots than the win, so
// their searches choose from the coarser grid and reach deeper, trying the
// finer grid's aims only around each shot's near misses.
struct SearchBudget {
  int trials = 1000;       // the win
  int weirdTrials = 400;   // the weird thing
  int secretTrials = 300;  // each gem post
  int firstShotAims = 41;  // the uniform grid of the aim share, ends included
  int searchAims = 81;     // the grid every searched shot chooses from (holds the one above)
  int nearMisses = 3;      // the coarse searches' best aims per shot with their halfway neighbours tried
};

// How one verification plays: with which gun, whether only the win is
// searched (Show me), and who hears of each trial played.
struct VerifyRun {
  int gun = 1;  // the gun selection id the level is played with (1 the pistol)
  bool winOnly = false;
  // After each trial: trials played, and the most the budget allows.
  std::function<void(int played, int budget)> progress;
};

// Verifies one scene in this process: the first-shot aim share, a search for
// the win, then for the weird thing and each gem post's secret level.
VerifyResult VerifyScene(const std::string& contentFolder, int scene, SearchBudget budget = {}, const VerifyRun& run = {});

// The build index a scene document is verified at, and own levels play at.
inline constexpr int kDocumentScene = 90;

// Verifies a scene document (a level file's) in this process, as VerifyScene
// does a scene of the content; `name` goes into the result. Like VerifyScene
// it points the data folder at a scratch folder of its own, removed after.
VerifyResult VerifyDocument(const std::string& contentFolder, const engine::Json& scene, const std::string& name,
                            SearchBudget budget = {}, const VerifyRun& run = {});

// The table --verify prints: its header line, and one result's row.
std::string TableHeader();
std::string TableRow(const VerifyResult& r);

// The aims of a uniform grid of `count` from `min` to `max`, ends included.
std::vector<double> AimGrid(double min, double max, int count);

struct VerifyOptions {
  int onlyScene = -1;           // -1: every level
  bool writeSolutions = false;  // write each level's solution into the content folder
};

// Verifies every level (or one), each in its own child process of `self`, as
// many at once as this process may use CPUs, the longest first; prints the
// table. Returns the exit code.
int VerifyLevels(const std::string& self, const std::string& contentFolder, const VerifyOptions& options);

}  // namespace verify
