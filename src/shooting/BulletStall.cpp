/*
 * While no ammo is left and time runs, each frame adds the projectile's place to a trail, trims
 * that to a window of kSeconds and compares its two ends.
 */
#include "shooting/BulletStall.h"

#include "level/GameOver.h"
#include "platform/Engine.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace game {

void BulletStall::frame() {
  const engine::TimeSettings& time = engine().time();
  if (AmmoCount::Ammo >= 1) return trail_.clear();  // the player can still shoot
  if (time.timeScale <= 0.0f) return;
  watched_ += time.unscaledDeltaTime;
  const engine::Vec2 here = object().position().xy();
  trail_.push_back({watched_, here});
  while (trail_.size() > 1 && trail_[1].at <= watched_ - kSeconds) trail_.pop_front();
  // The front is now the newest sample at least 3 seconds old; until one exists, the age test
  // below returns.
  const Sample& then = trail_.front();
  if (watched_ - then.at < kSeconds || engine::Distance(here, then.where) >= kReach) return;
  if (ActiveBullets::CountOff(object())) GameOver::Over();
}

TRICKSHOT_COMPONENT(BulletStall);

}  // namespace game
