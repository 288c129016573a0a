// The game-over screen of the current level and the test that shows it: no
// shot left, no projectile alive, and the enemy not defeated.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class GameOver : public engine::Component {
 public:
  engine::ObjectRef GameOver1;  // the screen, inactive at level start

  void start() override;

  // Run by everything that ends a projectile, after lowering ActBullets.
  static void Over();

  static void Describe(engine::ClassBuilder<GameOver>& c);

 private:
  static inline engine::ObjectRef GameOverUI;
};

}  // namespace game
