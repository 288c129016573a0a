#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class BackGrounds : public engine::Component {
 public:
  static inline int ActBG = 0;

  static void Describe(engine::ClassBuilder<BackGrounds>& c) {
    c.classField("ActBG", &BackGrounds::ActBG);
  }
};

}  // namespace game
