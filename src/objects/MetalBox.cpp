#include "objects/MetalBox.h"

#include "objects/ContactSparks.h"
#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void MetalBoxBase::triggerEnter(engine::Collider& other) {
  if (!HasTag(Entering(other), kExplosionTag) || !Destroyable) return;
  SpawnAt(Particle, Position);  // with whatever rotation the last spark left
  Metal.destroy();
}

// Rockets touch the box without sparks.
void MetalBox::contactBegin(const engine::Contact& contact) {
  if (HasTag(contact.other, kRocketTag)) return;
  EmitContactSparks(Position, Particle, contact);
}

void AlienMetalBox::start() {
  if (engine::Object* metal = Metal.get(); metal && PointA) metal->jumpTo(PointA.position());
}

// Whatever touches it; later touches move it to PointB again, which changes nothing.
void AlienMetalBox::contactBegin(const engine::Contact& contact) {
  if (engine::Object* metal = Metal.get(); metal && PointB) metal->jumpTo(PointB.position());  // drawn there at once
  EmitContactSparks(Position, Particle, contact);
}

TRICKSHOT_COMPONENT(MetalBox);
TRICKSHOT_COMPONENT(AlienMetalBox);

}  // namespace game
