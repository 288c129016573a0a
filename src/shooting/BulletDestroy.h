// A trigger zone of the level that removes the normal and fire projectiles
// entering it (rockets fly through).
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class BulletDestroy : public engine::Component {
 public:
  void triggerEnter(engine::Collider& other) override;
};

}  // namespace game
