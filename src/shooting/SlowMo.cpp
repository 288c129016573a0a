#include "shooting/SlowMo.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace game {

void SlowMo::triggerEnter(engine::Collider& other) {
  if (other.object().tag() != "Bullet") return;
  engine().time().timeScale = kSlowTimeScale;
  engine().time().fixedDeltaTime = kSlowStep;
}

// The first projectile to leave ends slow motion, even with another inside.
void SlowMo::triggerLeave(engine::Collider& other) {
  if (other.object().tag() != "Bullet") return;
  engine().time().timeScale = 1.0f;
  engine().time().fixedDeltaTime = engine::kNormalPhysicsStep;
}

TRICKSHOT_COMPONENT(SlowMo);

}  // namespace game
