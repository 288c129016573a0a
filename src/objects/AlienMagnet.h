// A zone that switches its magnet on and slows the game sharply while a
// bullet or fire bullet is inside; normal time returns when it leaves. The
// slow-down is set again every step, so it wins over other time changes.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class AlienMagnet : public engine::Component {
 public:
  engine::ObjectRef Magnet;

  void triggerStay(engine::Collider& other) override;
  void triggerLeave(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<AlienMagnet>& c) { c.setting("Magnet", &AlienMagnet::Magnet); }
};

}  // namespace game
