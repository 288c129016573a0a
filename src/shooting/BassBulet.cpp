#include "shooting/BassBulet.h"

#include "platform/Object.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/physics/Collider.h"

namespace game {

// Every entry starts another wait; the first to finish makes it solid.
void BassBulet::triggerEnter(engine::Collider&) { startRoutine(BecomeSolid()); }

engine::Routine BassBulet::BecomeSolid() {
  co_await engine::WaitSeconds{2.0};
  if (auto* shape = object().component<engine::PolygonCollider>()) shape->setTrigger(false);
  if (auto* sprite = object().component<engine::SpriteRenderer>()) sprite->color.a = 1.0f;
}

TRICKSHOT_COMPONENT(BassBulet);

}  // namespace game
