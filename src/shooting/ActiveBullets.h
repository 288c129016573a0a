// The count of projectiles alive in the level. Firing raises it, every
// projectile ending lowers it, and the game-over test reads it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class ActiveBullets : public engine::Component {
 public:
  static inline int ActBullets = 0;

  static void Describe(engine::ClassBuilder<ActiveBullets>& c) {
    c.classField("ActBullets", &ActiveBullets::ActBullets);
  }
};

}  // namespace game
