/*
 * Works out how far the screen reaches past the canvas and turns that reach into a shift for
 * anchored objects.
 */
#include "platform/ui/Anchor.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace engine {

// At scale 1, a 900 x 1280 screen gives 90 units on each side; a left inset of 30 pixels leaves 60
// there. The floor on the scale avoids a division by zero.
ScreenReach ScreenReach::Of(float w, float h, float scale, const ScreenReach& inset) {
  const float s = std::max(scale, 1e-6f);
  const float extraX = (w / s - kCanvasWidth) / 2, extraY = (h / s - kCanvasHeight) / 2;
  return {extraX - inset.left / s, extraX - inset.right / s, extraY - inset.top / s, extraY - inset.bottom / s};
}

Vec2 Anchor::Offset(Vec2 edge, const ScreenReach& s) {
  const float x = edge.x < 0 ? -s.left * -edge.x : edge.x > 0 ? s.right * edge.x : 0;
  const float y = edge.y > 0 ? s.top * edge.y : edge.y < 0 ? -s.bottom * -edge.y : 0;
  return {x, y};
}

// The walk stops before `top`, so an anchor on `top` itself does not count.
const Anchor* Anchor::Nearest(const Object& o, const Object* top) {
  for (const Object* up = &o; up && up != top; up = up->parent())
    if (const Anchor* a = up->component<Anchor>()) return a;
  return nullptr;
}

Vec2 Anchor::Shown(const Object& o) {
  const Anchor* a = Nearest(o);
  return o.position().xy() + (a ? Offset(a->edge) : Vec2{});
}

void Anchor::Describe(ClassBuilder<Anchor>& c) {
  c.setting("edge", &Anchor::edge).setting("fill", &Anchor::fill).setting("span", &Anchor::span).setting("reachDown", &Anchor::reachDown);
}

TRICKSHOT_COMPONENT(Anchor);

}  // namespace engine
