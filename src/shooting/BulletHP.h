// A projectile that ends after five contacts.
#pragma once

#include "platform/Registry.h"
#include "shooting/WearingProjectile.h"

namespace game {

class BulletHP : public WearingProjectile {
 public:
  BulletHP() : WearingProjectile(5) {}
  void contactBegin(const engine::Contact&) override { HP -= 1; }
};

}  // namespace game
