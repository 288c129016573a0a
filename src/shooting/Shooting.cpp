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
  // The gun fires one volley per request, so a press that finds one waiting
  // spends nothing: the count then holds exactly the projectiles that fly.
  if (AmmoCount::Ammo < 1 || Fired) return;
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
  // What was never counted in can still be counted off (an explosion area
  // the red gem swallows), driving it negative.
  if (ActiveBullets::ActBullets < 0) ActiveBullets::ActBullets = 0;
}

TRICKSHOT_COMPONENT(Shooting);

}  // namespace game
