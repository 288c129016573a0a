#include "objects/Magnet.h"

#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

void Magnet::start() { Sound = object().get<engine::AudioSource>(); }

void Magnet::triggerEnter(engine::Collider& other) {
  if (HasTag(Entering(other), kBulletTag) && Sound) Sound->play();
}

// The set of magnets is looked up anew each step, so magnets that appear or
// go take part from the next one.
void Magnet::physicsStep() {
  for (Magnet* other : engine().findAll<Magnet>())
    if (other != this) Attract(*other);
  G = Attracting ? kMagnetStrength : -kMagnetStrength;
}

void Magnet::Attract(Magnet& other) {
  if (!rb || !other.rb) return;
  engine::Vec2 d = rb->position() - other.rb->position();
  float r2 = d.lengthSquared();
  if (r2 <= 0) return;  // bodies in the same place: no direction, no force
  float magnitude = G * (rb->mass * other.rb->mass) / r2;
  other.rb->addForce(d.normalized() * magnitude);
}

TRICKSHOT_COMPONENT(Magnet);

}  // namespace game
