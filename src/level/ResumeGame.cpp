#include "level/ResumeGame.h"

#include "platform/Engine.h"

namespace game {

// In a space level the master pulls 1 back to its slow motion before the next physics step.
void ResumeGame::GameResume() {
  engine().time().timeScale = 1.0f;
  pauseUI.setActive(false);
}

void ResumeGame::Describe(engine::ClassBuilder<ResumeGame>& c) {
  c.setting("pauseUI", &ResumeGame::pauseUI).required();
  c.operation("GameResume", &ResumeGame::GameResume);
}

TRICKSHOT_COMPONENT(ResumeGame);

}  // namespace game
