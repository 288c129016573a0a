// Slides the aim point sideways while a movement control is held; the
// vertical motion is left to physics and the rail's colliders.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/physics/RigidBody.h"

namespace game {

class MoveAim : public engine::Component {
 public:
  engine::ObjectRef Aim;   // carries a rigid body
  float MoveSpeed = 0.0f;  // world units per second at input 1

  // Bound to the controls: one value on press, another on release.
  void StartMoving(float horizontalInput);
  void Move(float horizontalInput);

  void start() override;
  void physicsStep() override;

  static void Describe(engine::ClassBuilder<MoveAim>& c) {
    c.setting("Aim", &MoveAim::Aim).required();
    c.setting("MoveSpeed", &MoveAim::MoveSpeed);
    c.operation("StartMoving", &MoveAim::StartMoving);
    c.operation("Move", &MoveAim::Move);
  }

 private:
  engine::Ref<engine::RigidBody> rb;
  float hInput = 0.0f;
};

}  // namespace game
