#include "objects/Magnet.h"

#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

Magnet::~Magnet() { std::erase(live_, this); }

void Magnet::created() { live_.push_back(this); }

void Magnet::start() { Sound = object().get<engine::AudioSource>(); }

void Magnet::triggerEnter(engine::Collider& other) {
  if (HasTag(Entering(other), kBulletTag) && Sound) Sound->play();
}

// Only magnets on active objects of this engine take part, so magnets that
// appear, go or are switched take part from the next step.
void Magnet::physicsStep() {
  for (Magnet* other : live_)
    if (other != this && &other->engine() == &engine() && other->object().active()) Attract(*other);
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
