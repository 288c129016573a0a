// The win screen of the current level, shown by the enemy's defeat.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class YouWin : public engine::Component {
 public:
  static inline engine::ObjectRef YouWinUI;
  engine::ObjectRef YouWinUI2;  // the screen, inactive at level start

  void start() override;

  static void YouWinFunct();

  static void Describe(engine::ClassBuilder<YouWin>& c);
};

}  // namespace game
