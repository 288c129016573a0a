// Turns its object toward the aim point, a fixed fraction of the remaining
// turn per second of game time.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class WeaponRotate : public engine::Component {
 public:
  float aimspeed = 10.0f;  // fraction of the remaining turn per second
  engine::ObjectRef target;

  void physicsStep() override;

  static void Describe(engine::ClassBuilder<WeaponRotate>& c) {
    c.setting("aimspeed", &WeaponRotate::aimspeed);
    c.setting("target", &WeaponRotate::target).required();
  }
};

}  // namespace game
