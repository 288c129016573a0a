#include "shooting/ExplosionView.h"

#include "level/KillEnemy.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace game {

void ExplosionView::start() { camera_ = object().component<engine::Camera>(); }

void ExplosionView::frame() {
  if (!camera_ || !Follower) return;
  if (!holding_) {
    // The overview has the view until it ends.
    if (!KillEnemy::Defeated() || camera_->shownSize > 0) return;
    holding_ = true;
    at_ = camera_->drawnCentre();
  }
  const engine::Object* enemy = Follower->EnemyPosition.get();
  const engine::Vec3 goal{at_.x, enemy ? enemy->position().y : at_.y, 0};
  // Real seconds: the win screen may stop the game's time.
  const float step = Follower->Speed * engine().time().unscaledDeltaTime;
  at_ = engine::MoveTowards({at_.x, at_.y, 0}, goal, step).xy();
  camera_->heldCentre = at_;
}

TRICKSHOT_COMPONENT(ExplosionView);

}  // namespace game
