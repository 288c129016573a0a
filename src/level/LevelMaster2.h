#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class LevelMaster2 : public engine::Component {
 public:
  static inline int CrateDestroyed2 = 0;
  static inline bool GotGem = false;

  static void Describe(engine::ClassBuilder<LevelMaster2>& c) {
    c.classField("CrateDestroyed2", &LevelMaster2::CrateDestroyed2);
    c.classField("GotGem", &LevelMaster2::GotGem);
  }
};

}  // namespace game
