/*
 * Sets the body's mass to one fixed value on each contact, so repeats add nothing.
 */
#include "shooting/Nail.h"

#include "platform/Object.h"
#include "platform/physics/RigidBody.h"

namespace game {

void Nail::contactBegin(const engine::Contact&) {
  if (auto* body = object().component<engine::RigidBody>()) body->setMass(kStruckMass);
}

TRICKSHOT_COMPONENT(Nail);

}  // namespace game
