/*
 * Turns a pending shot request into projectiles, a flash and a sound, steered throughout by the
 * gun's traits row. start() publishes the shot count that Shooting::Fire adds to the
 * live-projectile counter, and sets up what the later steps rely on. From then on each physics
 * step serves a waiting request through Shoot and playShotSound, lowers the shared flag, and then
 * lets PlayerWeapon::BulletType choose the template for later shots.
 */
#include "shooting/Gun.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/drawing/Effects.h"
#include "platform/physics/RigidBody.h"
#include "shooting/PlayerWeapon.h"
#include "shooting/Shooting.h"

namespace game {

void UnknownGunSetting(std::string_view gun, std::string_view setting) {
  // Runs while the classes register, before the log or any engine exists.
  std::fprintf(stderr, "gun %.*s: unknown setting \"%.*s\" in kGunTraits\n", static_cast<int>(gun.size()), gun.data(),
               static_cast<int>(setting.size()), setting.data());
  std::abort();
}

// i counts from 0 and is not checked: it must stay within 0 to 4, which holds while no traits row
// has more than kMaxFirePoints shots.
const engine::ObjectRef& Gun::firePoint(int i) const {
  static constexpr std::array<engine::ObjectRef Gun::*, kMaxFirePoints> kPoints = {
      &Gun::firePoint1, &Gun::firePoint2, &Gun::firePoint3, &Gun::firePoint4, &Gun::firePoint5};
  return this->*kPoints[static_cast<size_t>(i)];
}

void Gun::start() {
  if (traits().sound == ShotSound::NextNote) GunShot = object().get<engine::AudioSource>();
  Shooting::BulletPerShot = traits().shots;
  // followBulletType overwrites bulletPrefab, so the template the gun started with is kept here
  // for the way back from "fire".
  if (traits().swapsBulletType) NormalBulletPrefab = bulletPrefab;
}

void Gun::physicsStep() {
  // One request fires one shot, however many presses raised it.
  if (Shooting::Fired) {
    Shoot();
    playShotSound();
    Shooting::Fired = false;
  }
  // After the shot: a change of bullet type shows from the next step's shot on.
  if (traits().swapsBulletType) followBulletType();
}

void Gun::Shoot() {
  const GunTraits& t = traits();
  engine::Engine& e = engine();
  std::array<engine::ObjectRef, kMaxFirePoints> spawned;
  for (int i = 0; i < t.shots; ++i) {
    engine::Object* point = firePoint(i).get();
    // A missing fire point drops only its own projectile; the others still spawn.
    if (!point) continue;
    float turn = t.turn == SpawnTurn::FirePoint ? point->rotation() : 0.0f;
    spawned[static_cast<size_t>(i)] = e.spawn(bulletPrefab, point->position(), turn);
    engine::Effects::Trail(spawned[static_cast<size_t>(i)].id());
  }
  if (t.muzzleFlash)
    if (engine::Object* first = firePoint1.get()) e.spawn(gunFirePrefab, first->position(), first->rotation());
  for (int i = 0; i < t.shots; ++i) {
    engine::Object* along = (t.launch == Launch::FirstPoint ? firePoint1 : firePoint(i)).get();
    auto* body = spawned[static_cast<size_t>(i)].component<engine::RigidBody>();
    if (along && body) body->addImpulse(along->right() * bulletForce);
  }
}

void Gun::playShotSound() {
  switch (traits().sound) {
    case ShotSound::None:
      break;
    case ShotSound::GunShot:
      if (GunShot) GunShot->play();
      break;
    case ShotSound::NextNote:
      // With five notes, shots six to eight are silent and the ninth starts over at the first,
      // because the count runs to eight either way.
      if (CurrentNote >= kNotesPerTune) CurrentNote = 0;
      // A tune shorter than eight notes leaves the missing ones silent.
      if (GunShot && CurrentNote >= 0 && CurrentNote < static_cast<int>(Notes.size())) {
        GunShot->clip = Notes[static_cast<size_t>(CurrentNote)];
        GunShot->play();
      }
      CurrentNote += 1;
      break;
  }
}

void Gun::followBulletType() {
  const auto& type = PlayerWeapon::BulletType;
  // With no type set, or one that is neither name below, the gun keeps its current template.
  if (!type) return;
  if (*type == "fire") {
    bulletPrefab = fireBulletPrefab;
  } else if (*type == "Normal") {
    bulletPrefab = NormalBulletPrefab;
  }
}

TRICKSHOT_COMPONENT(Pistol);
TRICKSHOT_COMPONENT(ShotGun);
TRICKSHOT_COMPONENT(Revolver);
TRICKSHOT_COMPONENT(StarCannon);
TRICKSHOT_COMPONENT(M16);
TRICKSHOT_COMPONENT(Sniper);
TRICKSHOT_COMPONENT(Bazooka);
TRICKSHOT_COMPONENT(LaserRifle);
TRICKSHOT_COMPONENT(NailStar);
TRICKSHOT_COMPONENT(Bass);
TRICKSHOT_COMPONENT(WoolBall);

}  // namespace game
