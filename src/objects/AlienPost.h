#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class AlienPost : public engine::Component {
 public:
  static inline int LevelToLoad = 0;

  static void Describe(engine::ClassBuilder<AlienPost>& c) {
    c.classField("LevelToLoad", &AlienPost::LevelToLoad);
  }
};

}  // namespace game
