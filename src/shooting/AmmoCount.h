#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class AmmoCount : public engine::Component {
 public:
  static inline int Ammo = 0;

  static void Describe(engine::ClassBuilder<AmmoCount>& c) {
    c.classField("Ammo", &AmmoCount::Ammo);
  }
};

}  // namespace game
