#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class MenuMater : public engine::Component {
 public:
  static inline int ActiveScreen = 1;
  static inline int ActiveLevels = 1;

  static void Describe(engine::ClassBuilder<MenuMater>& c) {
    c.classField("ActiveScreen", &MenuMater::ActiveScreen);
    c.classField("ActiveLevels", &MenuMater::ActiveLevels);
  }
};

}  // namespace game
