#include "shooting/MoveAim.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"

namespace game {

void MoveAim::StartMoving(float horizontalInput) {
  hInput = horizontalInput;
  held_.reset();
  targetX_.reset();
}

void MoveAim::Move(float horizontalInput) {
  if (!rb) return;
  rb->setVelocity({MoveSpeed * horizontalInput, rb->velocity().y});
}

void MoveAim::Hold(float horizontalInput) {
  held_ = Held{.input = horizontalInput, .since = engine().time().unscaledTime};
  targetX_.reset();
}

void MoveAim::LetGo() {
  if (held_) held_->down = false;
}

void MoveAim::fieldDown(engine::Vec2 world) {
  targetX_ = world.x;
  held_.reset();
}

void MoveAim::fieldDrag(engine::Vec2 world) {
  if (targetX_) targetX_ = world.x;
}

void MoveAim::start() {
  if (engine::Object* aim = Aim.get()) rb = aim->get<engine::RigidBody>();
}

// The input of one step; in (-1, 1) only where a full step would overshoot.
float MoveAim::heldInput(Held& h) {
  const float perStep = MoveSpeed * engine().time().fixedDeltaTime;
  const float direction = h.input < 0 ? -1.0f : 1.0f;
  if (h.stepOwed) {
    h.stepOwed = false;
    return perStep > 0 ? direction * std::min(1.0f, FineStep / perStep) : 0.0f;
  }
  if (!h.down) return 0;
  const double ramp = (engine().time().unscaledTime - h.since - kTapSeconds) / kRampSeconds;
  if (ramp <= 0) return 0;
  return h.input * static_cast<float>(std::min(1.0, ramp * ramp));
}

float MoveAim::targetInput(float targetX) {
  const float perStep = MoveSpeed * engine().time().fixedDeltaTime;
  if (!rb || perStep <= 0) return 0;
  return std::clamp((targetX - rb->position().x) / perStep, -1.0f, 1.0f);
}

void MoveAim::physicsStep() {
  if (held_) {
    Move(heldInput(*held_));
    if (!held_->down && !held_->stepOwed) held_.reset();
  } else if (targetX_) {
    Move(targetInput(*targetX_));
  } else {
    Move(hInput);
  }
}

TRICKSHOT_COMPONENT(MoveAim);

}  // namespace game
