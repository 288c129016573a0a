#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Shooting : public engine::Component {
 public:
  static inline bool Fired = false;
  static inline int BulletPerShot = 0;
  static inline int LevelType = 0;

  static void Describe(engine::ClassBuilder<Shooting>& c) {
    c.classField("Fired", &Shooting::Fired);
    c.classField("BulletPerShot", &Shooting::BulletPerShot);
    c.classField("LevelType", &Shooting::LevelType);
  }
};

}  // namespace game
