/*
 * Switches the magnet and the engine's time settings while a shot is in the trigger, and puts both
 * back when it leaves.
 */
#include "objects/AlienMagnet.h"

#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

namespace {
constexpr float kSlowScale = 0.08f, kSlowStep = 0.001f;
constexpr float kNormalScale = 1.0f;

bool IsShot(engine::Collider& other) { return HasAnyTag(Entering(other), {kBulletTag, kFireBulletTag}); }
}  // namespace

void AlienMagnet::triggerStay(engine::Collider& other) {
  if (!IsShot(other)) return;
  Magnet.setActive(true);
  // Scale and physics step are changed as a pair, so triggerLeave() has to restore both.
  engine().time().timeScale = kSlowScale;
  engine().time().fixedDeltaTime = kSlowStep;
}

void AlienMagnet::triggerLeave(engine::Collider& other) {
  if (!IsShot(other)) return;
  Magnet.setActive(false);
  engine().time().timeScale = kNormalScale;
  engine().time().fixedDeltaTime = engine::kNormalPhysicsStep;
}

TRICKSHOT_COMPONENT(AlienMagnet);

}  // namespace game
