#include "level/GameOver.h"

#include "level/KillEnemy.h"
#include "level/ShowSolution.h"
#include "platform/Engine.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace game {

void GameOver::start() { GameOverUI = GameOver1; }

// An enemy hit once is no longer "alive", so a wounded enemy never loses the level.
void GameOver::Over() {
  if (AmmoCount::Ammo <= 0 && ActiveBullets::ActBullets <= 0 && KillEnemy::IsAlive) GameOverUI.setActive(true);
  // After a game over, the level's solution is free to watch.
  if (engine::Object* screen = GameOverUI.get(); screen && screen->active())
    ShowSolution::GameOverIn(screen->engine().activeSceneIndex());
}

void GameOver::Describe(engine::ClassBuilder<GameOver>& c) {
  c.setting("GameOver1", &GameOver::GameOver1).required();
  c.classOperation("Over", &GameOver::Over);
}

TRICKSHOT_COMPONENT(GameOver);

}  // namespace game
