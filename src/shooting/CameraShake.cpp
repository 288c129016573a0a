#include "shooting/CameraShake.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

void CameraShake::start() { engine().audio().listenerVolume = Controller::Muted ? 0.0f : 1.0f; }

engine::Routine CameraShake::Shake(float duration, float magnitude) {
  // The routine may outlive this component (it belongs to the caller), so it
  // keeps only the engine and a handle from here on.
  engine::Engine& e = engine();
  engine::ObjectRef self = objectRef();
  engine::Vec3 rest = self.get()->localPosition();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    engine::Object* o = self.get();
    if (!o) co_return;
    float x = e.random(-1.0f, 1.0f);
    float y = e.random(-1.0f, 1.0f);
    o->setLocalPosition({x * magnitude, y * magnitude, rest.z});
    elapsed += e.time().deltaTime;
    co_await engine::NextFrame{};
  }
  if (engine::Object* o = self.get()) o->setLocalPosition(rest);
}

TRICKSHOT_COMPONENT(CameraShake);

}  // namespace game
