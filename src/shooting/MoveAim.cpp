#include "shooting/MoveAim.h"

#include "platform/Object.h"

namespace game {

void MoveAim::StartMoving(float horizontalInput) { hInput = horizontalInput; }

void MoveAim::Move(float horizontalInput) {
  if (!rb) return;
  rb->setVelocity({MoveSpeed * horizontalInput, rb->velocity().y});
}

void MoveAim::start() {
  if (engine::Object* aim = Aim.get()) rb = aim->get<engine::RigidBody>();
}

void MoveAim::physicsStep() { Move(hInput); }

TRICKSHOT_COMPONENT(MoveAim);

}  // namespace game
