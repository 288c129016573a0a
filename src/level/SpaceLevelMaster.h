// The master of a space level: announces the level type, keeps the level in
// permanent slow motion and records the level's gem at the win.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class SpaceLevelMaster : public engine::Component {
 public:
  static inline int GemID = 0;
  int GemID2 = 0;
  static inline bool GotGem = false;

  void start() override;
  void frame() override;

  // The enemy's defeat in a space level.
  static void GiveStar();

  static void Describe(engine::ClassBuilder<SpaceLevelMaster>& c);
};

}  // namespace game
