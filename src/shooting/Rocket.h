// The bazooka's projectile: explodes on its first contact.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class Rocket : public engine::Component {
 public:
  engine::ObjectRef RocketObject;     // removed when it strikes
  engine::ObjectRef ExplosionRadius;  // explosion area inside the template, inactive until then
  engine::TemplateRef Particle;       // effect at RocketObject

  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<Rocket>& c) {
    c.setting("RocketObject", &Rocket::RocketObject).required();
    c.setting("ExplosionRadius", &Rocket::ExplosionRadius).required();
    c.setting("Particle", &Rocket::Particle).required();
  }
};

}  // namespace game
