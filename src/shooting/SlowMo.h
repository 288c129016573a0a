// A trigger zone of the level: the whole game runs in slow motion while a
// normal projectile passes through it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class SlowMo : public engine::Component {
 public:
  static constexpr float kSlowTimeScale = 0.03f;
  static constexpr float kSlowStep = 0.001f;  // seconds: 30 physics steps per real second

  void triggerEnter(engine::Collider& other) override;
  void triggerLeave(engine::Collider& other) override;
};

}  // namespace game
