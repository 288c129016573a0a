#include "objects/MetalFence.h"

#include "objects/ContactSparks.h"
#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void MetalFence::start() {
  Fence = Fence2;
  Particle = Particle2;
  FenceHP = HP;
}

void MetalFence::DestroyFence() {
  if (FenceHP > 0) return;
  Fence.destroy();
  Particle.setActive(true);
}

// The bullet bounces off and stays in play.
void MetalFence::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag)) return;
  SparkAt(Position, -135.0f, MetalParticle);
}

// Scene objects cannot be copied, so the opening effect itself is lifted out
// of the fence (it would go with it), placed at Position and shown.
void MetalFence::triggerEnter(engine::Collider& other) {
  if (!HasTag(Entering(other), kExplosionTag)) return;
  if (engine::Object* effect = Particle.get()) {
    if (engine::Object* at = Position.get()) {
      effect->setParent(nullptr);
      effect->setPosition(at->position());
      effect->setRotation(at->rotation());
    }
    effect->setActive(true);
  }
  Fence.destroy();
}

TRICKSHOT_COMPONENT(MetalFence);

}  // namespace game
