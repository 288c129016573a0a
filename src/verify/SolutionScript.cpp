/*
 * Turns the inputs recorded in an Outcome into text, one command per line, in the order
 * LevelPlayer played them.
 */
#include "verify/SolutionScript.h"

#include <cstdio>

namespace verify {

namespace {
constexpr int kWinScreenFrames = 90;
}

std::string SolutionScript(int scene, const std::string& tier, const Outcome& played) {
  std::string s = "# scene " + std::to_string(scene) + "\n# tier " + tier + "\n";
  auto frames = [&](int n) {
    if (n > 0) s += "frames " + std::to_string(n) + "\n";
  };
  // playFromStart runs these before the first shot without recording them in the Outcome.
  frames(LevelPlayer::kStartFrames);
  for (const PlayedShot& p : played.played) {
    if (p.direction != 0) {
      const char* arrow = p.direction > 0 ? kRightButton : kLeftButton;
      s += std::string("press ") + arrow + "\n";
      frames(p.holdFrames);
      s += std::string("release ") + arrow + "\n";
    }
    frames(p.settleFrames);
    // playFromStart stops at an unfired shot, so none follows; its slide and settle frames still
    // count towards the replay.
    if (!p.fired) break;
    s += std::string("click ") + kFireButton + "\n";
    frames(p.flightFrames);
  }
  frames(played.tailFrames);
  // The win screen shows a second after the enemy falls.
  if (played.won) frames(kWinScreenFrames);
  return s;
}

std::string SolutionPath(const std::string& contentFolder, int scene) {
  char name[32];
  // Scene 7 gives "07.txt", scene 112 "112.txt".
  std::snprintf(name, sizeof name, "%02d.txt", scene);
  return contentFolder + "/solutions/" + name;
}

}  // namespace verify
