// The metal ammunition box: replaces the shots left and switches the guns to
// fire projectiles; a fire projectile itself does not open it.
#pragma once

#include "shooting/AmmoBox.h"

namespace game {

class MetalAmmoBox : public AmmoBoxBase {
 public:
  MetalAmmoBox();
  engine::SpriteRef FireBulletDisplay;

  static void Describe(engine::ClassBuilder<MetalAmmoBox>& c);

 protected:
  const engine::SpriteRef& bulletPicture() const override { return FireBulletDisplay; }
};

}  // namespace game
