// The rainbow projectile: explodes three seconds after it is fired, hangs
// still for a second, then ends, whether it touched anything or not.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class RainbowBullet : public engine::Component {
 public:
  engine::TemplateRef Explosion;

  void start() override { startRoutine(Explode()); }

  static void Describe(engine::ClassBuilder<RainbowBullet>& c) {
    c.setting("Explosion", &RainbowBullet::Explosion).required();
  }

 private:
  engine::Routine Explode();
};

}  // namespace game
