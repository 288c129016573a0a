// A nail turns heavy once it strikes, so it pushes what it lands on.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Nail : public engine::Component {
 public:
  static constexpr float kStruckMass = 60.0f;  // kg
  void contactBegin(const engine::Contact& contact) override;
};

}  // namespace game
