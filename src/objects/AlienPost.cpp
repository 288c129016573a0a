#include "objects/AlienPost.h"

#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

void AlienPost::BulletHit() { Controller::SpaceUnlocked = true; }

// The frame check finds the post broken in every later frame too; one run of
// the intro's ending is enough (more would only pile up while paused).
void AlienPost::Broken() {
  if (going_) return;
  going_ = true;
  startRoutine(GoToSpace());
}

engine::Routine AlienPost::GoToSpace() {
  co_await engine::WaitSeconds{1.0};
  Beam.setActive(true);
  co_await engine::WaitSeconds{2.0};
  Transition.setActive(true);
  co_await engine::WaitSeconds{1.0};
  engine().loadScene(LevelToLoad);
}

TRICKSHOT_COMPONENT(AlienPost);

}  // namespace game
