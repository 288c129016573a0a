// Slides the aim point sideways; the vertical motion is left to physics and
// the rail's colliders. Three ways to steer it, the latest one wins:
//  - StartMoving: a raw input held until changed (-1 to 1, full speed at 1);
//  - Hold / LetGo, the arrow controls: the first step moves the aim point by
//    one FineStep, holding longer than kTapSeconds then speeds up smoothly to
//    the input (1 full speed, 0.1 a tenth);
//  - the play field: a press puts the aim point at the finger's x at once,
//    or against what stands in the way (a wall at the rail's end), and a
//    drag carries it along; lifting leaves it there. The gun still turns
//    toward it at its own rate.
#pragma once

#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/PointerListener.h"

namespace game {

class MoveAim : public engine::Component, public engine::PointerListener {
 public:
  engine::ObjectRef Aim;   // carries a rigid body
  float MoveSpeed = 0.0f;  // world units per second at input 1
  float FineStep = 0.0f;   // world units of one tap on a control

  static constexpr double kTapSeconds = 0.15;  // a shorter hold is a tap: one fine step
  static constexpr double kRampSeconds = 0.6;  // then from standstill to the held input
  static constexpr size_t kMostArrows = 8;     // held at once (fingers and keys); more are not remembered

  // Bound to the controls: one value on press, another on release.
  void StartMoving(float horizontalInput);
  void Move(float horizontalInput);
  // An arrow control pressed with its top input, and let go with the same
  // input: letting go of one of two held arrows goes on with the other.
  void Hold(float horizontalInput);
  void LetGo(float horizontalInput);

  void fieldDown(engine::Vec2 world) override;
  void fieldDrag(engine::Vec2 world) override;

  void start() override;
  void physicsStep() override;

  static void Describe(engine::ClassBuilder<MoveAim>& c) {
    c.setting("Aim", &MoveAim::Aim).required();
    c.setting("MoveSpeed", &MoveAim::MoveSpeed);
    c.setting("FineStep", &MoveAim::FineStep);
    c.operation("StartMoving", &MoveAim::StartMoving);
    c.operation("Move", &MoveAim::Move);
    c.operation("Hold", &MoveAim::Hold);
    c.operation("LetGo", &MoveAim::LetGo);
  }

 private:
  struct Held {
    float input = 0;
    double since = 0;       // real seconds
    bool stepOwed = true;   // the fine step, owed even when let go at once
    bool down = true;
  };
  float heldInput(Held& h);
  float targetInput(float targetX);
  void placeAt(float x);

  engine::Ref<engine::RigidBody> rb;
  float hInput = 0.0f;
  std::optional<Held> held_;
  std::vector<float> down_;  // the inputs of the arrows held now, in the order pressed
  std::optional<float> targetX_;
};

}  // namespace game
