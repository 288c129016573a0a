/*
 * Maps the stored gun selection to a template and, in start(), spawns it as a child of the gun
 * position. It also writes the shared BulletType that the guns read in their physics steps to pick
 * their projectiles. A selection without a template, or a missing gun position, leaves the level
 * without a gun but still resets the type.
 */
#include "shooting/PlayerWeapon.h"

#include <array>

#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

namespace {
// Gun selection id - 1 -> template; the selection ids are the progress
// record's, not the gun shop's slots.
constexpr std::array<engine::TemplateRef PlayerWeapon::*, 12> kGunTemplates = {
    &PlayerWeapon::PistolPrefab,      // 1
    &PlayerWeapon::ShotGunsPrefab,    // 2
    &PlayerWeapon::RevolverPrefab,    // 3
    &PlayerWeapon::StarCannonPrefab,  // 4
    &PlayerWeapon::M16Prefab,         // 5
    &PlayerWeapon::SniperPrefab,      // 6
    &PlayerWeapon::BazookaPrefab,     // 7
    &PlayerWeapon::LaserRiflePrefab,  // 8
    &PlayerWeapon::NailStarPrefab,    // 9
    &PlayerWeapon::BassPrefab,        // 10
    &PlayerWeapon::WoolBallPrefab,    // 11
    &PlayerWeapon::RainbowGunPrefab,  // 12
};
}  // namespace

engine::TemplateRef PlayerWeapon::gunFor(int activeGun) const {
  // Ids outside the table, such as 0 or 13, give an empty template; id 12 reads entry 11.
  if (activeGun < 1 || activeGun > static_cast<int>(kGunTemplates.size())) return {};
  return this->*kGunTemplates[static_cast<size_t>(activeGun - 1)];
}

void PlayerWeapon::start() {
  // BulletType is static and outlives this component, so it is reset before the early return
  // below; otherwise "fire" could carry over.
  BulletType = "Normal";
  engine::TemplateRef gun = gunFor(Controller::ActiveGun);
  engine::Object* anchor = GunPosition.get();
  if (!gun || !anchor) return;
  engine::ObjectRef placed = engine().spawn(gun, anchor->position(), anchor->rotation());
  if (engine::Object* o = placed.get()) o->setParent(anchor);
}

void PlayerWeapon::Describe(engine::ClassBuilder<PlayerWeapon>& c) {
  // Only GunPosition is required: a gun template left unfilled comes back empty from gunFor, and
  // start() then places nothing.
  c.setting("PistolPrefab", &PlayerWeapon::PistolPrefab);
  c.setting("ShotGunsPrefab", &PlayerWeapon::ShotGunsPrefab);
  c.setting("RevolverPrefab", &PlayerWeapon::RevolverPrefab);
  c.setting("StarCannonPrefab", &PlayerWeapon::StarCannonPrefab);
  c.setting("BazookaPrefab", &PlayerWeapon::BazookaPrefab);
  c.setting("M16Prefab", &PlayerWeapon::M16Prefab);
  c.setting("SniperPrefab", &PlayerWeapon::SniperPrefab);
  c.setting("LaserRiflePrefab", &PlayerWeapon::LaserRiflePrefab);
  c.setting("NailStarPrefab", &PlayerWeapon::NailStarPrefab);
  c.setting("BassPrefab", &PlayerWeapon::BassPrefab);
  c.setting("WoolBallPrefab", &PlayerWeapon::WoolBallPrefab);
  c.setting("RainbowGunPrefab", &PlayerWeapon::RainbowGunPrefab);
  c.setting("GunPosition", &PlayerWeapon::GunPosition).required();
  c.classField("BulletType", &PlayerWeapon::BulletType);
}

TRICKSHOT_COMPONENT(PlayerWeapon);

}  // namespace game
