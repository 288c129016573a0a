/*
 * Prepares the menu at start, then drives the camera's body.
 */
#include "menu/CameraMove.h"

#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

void CameraMove::start() {
  engine().time().targetFrameRate = 120;
  Camera = object().get<engine::RigidBody>();
  Controller::LoadPlayer();
}

void CameraMove::physicsStep() {
  // Set again each step, so nothing slows the drift for long.
  if (Camera) Camera->setVelocity({1, 0});
}

TRICKSHOT_COMPONENT(CameraMove);

}  // namespace game
