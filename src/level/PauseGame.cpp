#include "level/PauseGame.h"

#include "platform/Engine.h"

namespace game {

// At time scale 0 physics and timed routines stop; frame hooks and buttons go on.
void PauseGame::GamePause() {
  engine().time().timeScale = 0.0f;
  pauseUI.setActive(true);
}

void PauseGame::Describe(engine::ClassBuilder<PauseGame>& c) {
  c.setting("pauseUI", &PauseGame::pauseUI).required();
  c.operation("GamePause", &PauseGame::GamePause);
}

TRICKSHOT_COMPONENT(PauseGame);

}  // namespace game
