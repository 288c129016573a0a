#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class SecretLevelMaster : public engine::Component {
 public:
  static inline int CrateDestroyed = 0;
  static inline bool GotGem = false;

  static void Describe(engine::ClassBuilder<SecretLevelMaster>& c) {
    c.classField("CrateDestroyed", &SecretLevelMaster::CrateDestroyed);
    c.classField("GotGem", &SecretLevelMaster::GotGem);
  }
};

}  // namespace game
