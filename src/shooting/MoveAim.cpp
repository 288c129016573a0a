/*
 * Turns presses, drags and raw input into a sideways speed for the aim's rigid body. Each physics
 * step obeys held_ first, then targetX_, then hInput, so a new press clears whatever ranks above
 * its own state. A field press also moves the body at once.
 */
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
  if (down_.size() < kMostArrows) down_.push_back(horizontalInput);
  held_ = Held{.input = horizontalInput, .since = engine().time().unscaledTime};
  targetX_.reset();
}

void MoveAim::LetGo(float horizontalInput) {
  // Searches from the newest press; a reverse iterator's base lies one past its element, hence the
  // std::next.
  if (auto it = std::find(down_.rbegin(), down_.rend(), horizontalInput); it != down_.rend())
    down_.erase(std::next(it).base());
  if (!held_ || held_->input != horizontalInput) return;  // another arrow than the one moving
  if (down_.empty()) {
    held_->down = false;
    return;
  }
  // Back to the arrow still held, speeding up from standstill at once: it is
  // no tap, and owes no fine step.
  held_ = Held{.input = down_.back(), .since = engine().time().unscaledTime - kTapSeconds, .stepOwed = false};
}

void MoveAim::placeAt(float x) {
  if (!rb) return;
  const engine::Vec2 now = rb->position();
  const engine::Vec2 place = rb->farthestFreePlace({x, now.y});
  rb->setPosition(place);
  rb->setVelocity({0, rb->velocity().y});
  targetX_ = place.x;  // held there by the physics steps
}

void MoveAim::fieldDown(engine::Vec2 world) {
  held_.reset();
  placeAt(world.x);
}

void MoveAim::fieldDrag(engine::Vec2 world) {
  // Once Hold or StartMoving has cleared the target, a drag still under way no longer moves the
  // aim.
  if (targetX_) placeAt(world.x);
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
    // With MoveSpeed 5 and a 0.02 s step, perStep is 0.1, so a FineStep of 0.05 gives input 0.5.
    return perStep > 0 ? direction * std::min(1.0f, FineStep / perStep) : 0.0f;
  }
  if (!h.down) return 0;
  // Held for 0.45 s, ramp is (0.45 - 0.15) / 0.6 = 0.5, and its square gives a quarter of the
  // input.
  const double ramp = (engine().time().unscaledTime - h.since - kTapSeconds) / kRampSeconds;
  if (ramp <= 0) return 0;
  return h.input * static_cast<float>(std::min(1.0, ramp * ramp));
}

float MoveAim::targetInput(float targetX) {
  const float perStep = MoveSpeed * engine().time().fixedDeltaTime;
  if (!rb || perStep <= 0) return 0;
  // Farther than one step's travel this is full speed; nearer, the fraction that lands on the
  // target.
  return std::clamp((targetX - rb->position().x) / perStep, -1.0f, 1.0f);
}

void MoveAim::physicsStep() {
  if (held_) {
    Move(heldInput(*held_));
    // Checked after heldInput, so a tap let go before any physics step still gets its fine step.
    if (!held_->down && !held_->stepOwed) held_.reset();
  } else if (targetX_) {
    Move(targetInput(*targetX_));
  } else {
    Move(hInput);
  }
}

TRICKSHOT_COMPONENT(MoveAim);

}  // namespace game
