/*
 * Turns the sprites of the ground and the two walls into limits for the drawn view, and at start
 * hands them to the camera on the same object, if it has one.
 */
#include "shooting/CameraBounds.h"

#include "platform/Object.h"
#include "platform/drawing/SpriteRenderer.h"

namespace game {

namespace {

// The world box of the object's sprite (its place alone when it has none).
void SpriteBox(const engine::ObjectRef& ref, engine::Vec2& low, engine::Vec2& high) {
  const engine::Object* o = ref.get();
  // An empty reference gives both corners a default Vec2 instead of failing.
  const engine::Vec2 at = o ? o->position().xy() : engine::Vec2{};
  const auto* r = o ? o->component<engine::SpriteRenderer>() : nullptr;
  const engine::Vec2 half = r ? r->halfSize() : engine::Vec2{};
  // A ground at y -4 with half height 1 gives a bottom limit of -5.
  low = at - half;
  high = at + half;
}

}  // namespace

engine::Camera::Edges CameraBounds::edges() const {
  engine::Vec2 low, high, groundLow, unused;
  SpriteBox(Ground, groundLow, unused);
  SpriteBox(LeftSide, low, unused);
  SpriteBox(RightSide, unused, high);
  return {.left = low.x, .right = high.x, .bottom = groundLow.y};
}

void CameraBounds::start() {
  if (auto* camera = object().component<engine::Camera>()) camera->keepInside = edges();
}

TRICKSHOT_COMPONENT(CameraBounds);

}  // namespace game
