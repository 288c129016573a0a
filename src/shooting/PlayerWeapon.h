// Places the selected gun at the gun position when the level starts, and
// resets the bullet type the guns fire to "Normal".
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class PlayerWeapon : public engine::Component {
 public:
  engine::TemplateRef PistolPrefab;
  engine::TemplateRef ShotGunsPrefab;
  engine::TemplateRef RevolverPrefab;
  engine::TemplateRef StarCannonPrefab;
  engine::TemplateRef BazookaPrefab;
  engine::TemplateRef M16Prefab;
  engine::TemplateRef SniperPrefab;
  engine::TemplateRef LaserRiflePrefab;
  engine::TemplateRef NailStarPrefab;
  engine::TemplateRef BassPrefab;
  engine::TemplateRef WoolBallPrefab;
  engine::TemplateRef RainbowGunPrefab;
  engine::ObjectRef GunPosition;  // the gun becomes its child and turns with it

  // "Normal" or "fire": which projectile template the guns fire.
  static inline std::optional<std::string> BulletType = std::nullopt;

  // The template placed for a gun selection id (1..12); empty for any other.
  engine::TemplateRef gunFor(int activeGun) const;

  void start() override;

  static void Describe(engine::ClassBuilder<PlayerWeapon>& c);
};

}  // namespace game
