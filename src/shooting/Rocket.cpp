#include "shooting/Rocket.h"

#include "level/GameOver.h"
#include "platform/Engine.h"
#include "shooting/ActiveBullets.h"

namespace game {

void Rocket::contactBegin(const engine::Contact&) {
  if (engine::Object* area = ExplosionRadius.get()) {
    // Let go of the rocket first, so the area stays where it struck and
    // outlives RocketObject (it removes itself).
    area->setParent(nullptr);
    area->setActive(true);
  }
  if (engine::Object* body = RocketObject.get()) {
    engine().spawn(Particle, body->position(), body->rotation());
    ActiveBullets::CountOff(*body);  // once, however many contacts this step
  }
  GameOver::Over();
}

TRICKSHOT_COMPONENT(Rocket);

}  // namespace game
