// A fire projectile: burns away whatever it touches first (except the gem
// post), leaving an explosion where that object was, and goes with it.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class FireBullet : public engine::Component {
 public:
  engine::TemplateRef Explosion;  // spawned where the burnt object was

  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<FireBullet>& c) {
    c.setting("Explosion", &FireBullet::Explosion).required();
  }
};

}  // namespace game
