#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class SpaceLevelMaster : public engine::Component {
 public:
  static inline bool GotGem = false;

  static void Describe(engine::ClassBuilder<SpaceLevelMaster>& c) {
    c.classField("GotGem", &SpaceLevelMaster::GotGem);
  }
};

}  // namespace game
