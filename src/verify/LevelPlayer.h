// Plays a level headless from its start through the level's own controls
// (the arrow buttons slide the aim point, the fire button shoots), shot by
// shot, and reports how far it got. Every input falls between two frames, so
// a runner script of the same presses and frame counts plays it again exactly.
#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace verify {

// LevelKit's controls and aim point.
inline constexpr const char* kLeftButton = "Level/UI/Left";
inline constexpr const char* kRightButton = "Level/UI/Right";
inline constexpr const char* kFireButton = "Level/UI/Fire";
inline constexpr const char* kAimPoint = "Level/Shooter/Aim";
inline constexpr const char* kGunMount = "Level/Shooter/GunMount";

// A planned shot: slide the aim point to `aim` (a world x), wait, fire.
struct Shot {
  double aim = 0;
  int waitFrames = 0;  // extra frames before firing (moving targets)
  bool operator==(const Shot&) const = default;
};

// A shot as it was played: the inputs a runner script repeats.
struct PlayedShot {
  int direction = 0;  // the arrow held: -1 left, 1 right, 0 none
  int holdFrames = 0;
  int settleFrames = 0;
  bool fired = false;
  int flightFrames = 0;  // frames run after the fire click
};

struct Outcome {
  bool won = false;
  bool loaded = false;  // the scene asked for another scene (posts, intro)
  int shots = 0;
  int ammoLeft = 0;
  double score = 0;  // higher is closer to the goal
  bool weird = false;
  std::string tier = "none";
  bool exhausted = false;  // no shot left to extend this sequence with
  bool reachedSecret = false;
  // What the score is made of.
  bool enemyDown = false;
  int crates = 0;     // wooden crates broken
  int destroyed = 0;  // objects gone since the start
  double closest = 1e9;  // nearest any projectile came to the target
  std::vector<PlayedShot> played;
  int tailFrames = 0;  // frames run after the last shot (a scene that loads late)
};

// What a trial plays for: the level's win; a win with the weird thing (or
// horseshoe), which takes clearing every crate first; or the secret level
// behind one of its gem posts, played with that post's gem in the record.
struct Goal {
  bool weird = false;
  int secretScene = -1;
  int gem = -1;
  bool secret() const { return secretScene >= 0; }
};

// What the level holds besides its enemy, read once as it loads, and how far
// its controls slide the aim point.
struct Survey {
  bool hasEnemy = false;
  bool hasWeird = false;  // a weird thing or horseshoe that clearing the crates releases
  bool moving = false;    // something moves before the first shot: the moment of firing matters
  std::vector<Goal> posts;
  double aimMin = 0, aimMax = 0;
};

class LevelPlayer {
 public:
  static constexpr int kStartFrames = 3;     // the level's objects start
  static constexpr int kSettleFrames = 40;   // at least, while the gun turns toward the aim point
  static constexpr int kMaxFlightFrames = 900;  // 15 s for one shot to play out
  static constexpr int kQuietFrames = 45;    // things keep falling after the last projectile
  static constexpr int kLoadWaitFrames = 300;  // posts and the intro load their scene late

  LevelPlayer(const std::string& content, int scene);
  // Plays a scene document held at build index `scene` (see Content::setSceneDocument).
  LevelPlayer(const std::string& content, int scene, const engine::Json& document, const std::string& file);

  // The gun selection every trial plays with (1, the pistol, as a fresh game has).
  void setGun(int gun) { gun_ = gun; }
  // Called after each trial played from the start.
  std::function<void()> onTrial;

  std::optional<std::string> scenePath() { return engine_.content().scenePath(scene_); }
  // Plays the shots from the start, or recalls the outcome of the same shots
  // played before for the same goal.
  Outcome play(const std::vector<Shot>& shots, const Goal& goal = {});
  Survey survey();
  bool hasEnemy() const { return hasEnemy_; }
  // Sequences played from the level start so far (recalled ones not counted).
  int trialsPlayed() const { return trialsPlayed_; }

 private:
  Outcome playFromStart(const std::vector<Shot>& shots, const Goal& goal);
  void restart(const Goal& goal);
  // Holds the arrow toward `x` until the aim point is there or stops moving.
  PlayedShot slideAim(double x, const std::function<bool()>& stop);
  double aimX() const;
  double gunRotation() const;

  engine::Engine engine_;
  int scene_;
  int gun_ = 1;
  bool hasEnemy_ = false;
  int trialsPlayed_ = 0;
  // A win and a win with the weird thing play out alike; a secret goal differs.
  std::map<std::tuple<int, int, std::vector<std::pair<double, int>>>, Outcome> played_;
};

// Scores an outcome for a goal (higher is closer) and marks sequences that
// no further shot can mend.
void Judge(Outcome& o, const Goal& goal);

}  // namespace verify
