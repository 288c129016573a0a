/*
 * Trigger entries choose the heading in current, and the next physics step acts on it.
 */
#include "objects/Shuttle.h"

#include <string>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace game {

// At Speed 3 and a 0.02 s step this gives 0.06 units.
float Shuttle::StepLength() const { return Speed * engine().time().fixedDeltaTime; }

// Positions are set, not pushed: the cart ignores whatever strikes it.
void Shuttle::physicsStep() {
  if (!Moving()) return;
  const engine::ObjectRef& target = current == 0 ? PointB : PointA;
  if (!target) return;
  engine::Vec3 at = object().position();
  // Keeps the cart's own z, so a point at another depth does not shift it.
  engine::Vec3 goal{target.position().xy(), at.z};
  object().setPosition(engine::MoveTowards(at, goal, StepLength()));
}

void Shuttle::triggerEnter(engine::Collider& other) {
  const std::string& name = other.object().name();
  if (name == kPointAName) current = 0;
  if (name == kPointBName) current = 1;
}

}  // namespace game
