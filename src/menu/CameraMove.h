// The menu camera: drifts right at one world unit per second, asks for 120
// frames per second and reloads the progress record when the menu starts.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/physics/RigidBody.h"

namespace game {

class CameraMove : public engine::Component {
 public:
  void start() override;
  void physicsStep() override;

 private:
  engine::Ref<engine::RigidBody> Camera;
};

}  // namespace game
