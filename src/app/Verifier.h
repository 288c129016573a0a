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

struct VerifyResult {
  int scene = -1;
  std::string name;
  bool winnable = false;
  int shotsUsed = 0;
  std::string bestTier = "none";  // platinum, gold, silver, bronze, none (not a regular level)
  bool weirdReachable = false;
  int trials = 0;
  double seconds = 0;
  std::vector<Shot> solution;
  std::string error;

  engine::Json toJson() const;
  static VerifyResult FromJson(const engine::Json& j);
};

// Verifies one scene in this process.
VerifyResult VerifyScene(const std::string& contentFolder, int scene);

// Verifies every level (or one), each in its own child process of `self`, as
// many at once as there are cores; prints the table. Returns the exit code.
int VerifyLevels(const std::string& self, const std::string& contentFolder, int onlyScene);

}  // namespace app
