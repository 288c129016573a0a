// Sits on a child of the level camera: jolts it for a moment on every shot
// (the fire button starts the routine), and applies the mute flag to the
// listener volume when the level starts.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  void start() override;

  // Sets random local x and y within +-magnitude every frame for `duration`
  // scaled seconds, then puts the remembered local position back. The caller
  // starts it on its own component; it never ends while the time scale is 0.
  engine::Routine Shake(float duration, float magnitude);
};

}  // namespace game
