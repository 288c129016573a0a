#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class KillEnemy : public engine::Component {
 public:
  static inline int LevelType = 0;
  static inline bool IsAlive = false;

  static void Describe(engine::ClassBuilder<KillEnemy>& c) {
    c.classField("LevelType", &KillEnemy::LevelType);
    c.classField("IsAlive", &KillEnemy::IsAlive);
  }
};

}  // namespace game
