// A projectile that has all but stopped once no shot is left: one that is
// less than kReach from where it was kSeconds of real time ago ends as if it
// had stopped, and the game-over test runs. Without it a last projectile
// creeping in slow time (an alien magnet's 0.08) kept the level open for
// minutes. Time counts only while the game runs: a paused level ends nothing.
// The rainbow projectile has none: it ends by itself, and its blast may be
// what it waits for.
#pragma once

#include <deque>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"

namespace game {

class BulletStall : public engine::Component {
 public:
  static constexpr float kReach = 0.1f;     // world units
  static constexpr double kSeconds = 3.0;  // real seconds

  void frame() override;

 private:
  struct Sample {
    double at;  // watched seconds
    engine::Vec2 where;
  };
  // Its places, one a frame, since no shot is left; the first opens the window.
  std::deque<Sample> trail_;
  double watched_ = 0.0;
};

}  // namespace game
