#include "shooting/Shooting.h"

#include "level/LevelType.h"
#include "platform/Object.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace game {

namespace {
constexpr float kShakeSeconds = 0.04f;
constexpr float kShakeMagnitude = 0.1f;
}  // namespace

void Shooting::Fire() {
  if (AmmoCount::Ammo < 1) return;
  // The routine runs on this component but moves the camera shake's object.
  if (LevelType != kSpaceLevel && cameraShake) startRoutine(cameraShake->Shake(kShakeSeconds, kShakeMagnitude));
  Fired = true;
  AmmoCount::Ammo -= 1;
  // Counted in now, so the count already holds the projectiles about to fly.
  ActiveBullets::ActBullets += BulletPerShot;
  AmmoCount::AmmoDisplay();
}

void Shooting::start() { ActiveBullets::ActBullets = 0; }

void Shooting::frame() {
  // Endings that run twice (two contacts in one step) can drive it negative.
  if (ActiveBullets::ActBullets < 0) ActiveBullets::ActBullets = 0;
}

TRICKSHOT_COMPONENT(Shooting);

}  // namespace game
