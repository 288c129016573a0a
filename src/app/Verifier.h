// The level verifier: plays a level headless, searching aim positions and
// shot timing for a winning sequence, and reports what it reached.
#pragma once

#include <string>
#include <vector>

#include "platform/Content.h"

namespace app {

struct Shot {
  int holdFrames = 0;  // aim movement: negative left, positive right
  int waitFrames = 0;  // extra frames before firing (moving targets)
};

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
  int trials = 0;
  double seconds = 0;
  std::vector<Shot> solution;
  std::vector<SecretRoute> secrets;
  std::string error;

  bool passed() const;

  engine::Json toJson() const;
  static VerifyResult FromJson(const engine::Json& j);
};

// How long one search may go on before it gives up.
struct SearchBudget {
  int trials = 1500;
  double seconds = 60;
};

// Verifies one scene in this process: a search for the win, then one for
// each gem post's secret level, on half the budget.
VerifyResult VerifyScene(const std::string& contentFolder, int scene, SearchBudget budget = {});

// Verifies every level (or one), each in its own child process of `self`, as
// many at once as there are cores; prints the table. Returns the exit code.
int VerifyLevels(const std::string& self, const std::string& contentFolder, int onlyScene);

}  // namespace app
