#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class InitializeAd : public engine::Component {
 public:
  static inline int LevelsComp = 0;

  static void Describe(engine::ClassBuilder<InitializeAd>& c) {
    c.classField("LevelsComp", &InitializeAd::LevelsComp);
  }
};

}  // namespace game
