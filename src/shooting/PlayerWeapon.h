#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class PlayerWeapon : public engine::Component {
 public:
  static inline std::optional<std::string> BulletType = std::nullopt;

  static void Describe(engine::ClassBuilder<PlayerWeapon>& c) {
    c.classField("BulletType", &PlayerWeapon::BulletType);
  }
};

}  // namespace game
