#include "objects/MetalTNT.h"

#include "objects/ContactSparks.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

void MetalTNT::start() {
  TNTHP = HP;
  TNT = TNT2;
  Particle = TNTParticle;
  Radius = TNTRadius;
}

void MetalTNT::Explode() {
  if (TNTHP > 0) return;
  engine::Object* tnt = TNT.get();
  engine::Object* radius = Radius.get();
  engine::Engine* world = tnt ? &tnt->engine() : radius ? &radius->engine() : nullptr;
  if (!world) return;  // nothing of this metal TNT is left to act on
  TNT.destroy();
  world->time().timeScale = 1.0f;
  if (tnt) world->spawn(Particle, tnt->position(), tnt->rotation());  // still readable this frame
  Radius.setActive(true);
}

// Neither consumes the bullet nor counts.
void MetalTNT::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag)) return;
  SparkAt(Position, -135.0f, MetalParticle);
}

TRICKSHOT_COMPONENT(MetalTNT);

}  // namespace game
