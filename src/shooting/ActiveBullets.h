// The count of projectiles alive in the level. Firing raises it, every
// projectile ending lowers it, and the game-over test reads it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace engine {
class Object;
}

namespace game {

class ActiveBullets : public engine::Component {
 public:
  static inline int ActBullets = 0;

  // A projectile's ending: destroys it and takes it off the count, once
  // however many endings it meets in one step. False when it had already
  // ended this frame (nothing is counted then).
  static bool CountOff(engine::Object& projectile);

  static void Describe(engine::ClassBuilder<ActiveBullets>& c) {
    c.classField("ActBullets", &ActiveBullets::ActBullets);
  }
};

}  // namespace game
