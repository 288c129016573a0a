#include "level/GameOver.h"

#include "level/KillEnemy.h"
#include "level/ShowSolution.h"
#include "platform/Engine.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace game {

void GameOver::start() { GameOverUI = GameOver1; }

// A wounded enemy loses the level as an untouched one does; only a defeat wins it.
void GameOver::Over() {
  if (AmmoCount::Ammo <= 0 && ActiveBullets::ActBullets <= 0 && !KillEnemy::Defeated()) GameOverUI.setActive(true);
  // After a game over, the level's solution is free to watch.
  if (engine::Object* screen = GameOverUI.get(); screen && screen->active())
    ShowSolution::GameOverIn(screen->engine().activeSceneIndex());
}

void GameOver::Describe(engine::ClassBuilder<GameOver>& c) {
  c.setting("GameOver1", &GameOver::GameOver1).required();
  c.classField("GameOverUI", &GameOver::GameOverUI);
  c.classOperation("Over", &GameOver::Over);
}

TRICKSHOT_COMPONENT(GameOver);

}  // namespace game
