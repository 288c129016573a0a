// A bass note: passes through things, and two seconds after each thing it
// passes it turns solid and fully opaque.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class BassBulet : public engine::Component {
 public:
  void triggerEnter(engine::Collider& other) override;

 private:
  engine::Routine BecomeSolid();
};

}  // namespace game
