/*
 * Passes a component's settings and motion calls on to its Box2D body. Creation registers the
 * component with the physics world; until body_ is set, setters of settings only store their
 * field, velocities read as zero, and position falls back to the object's own. Changes that
 * involve more than one Box2D call's worth of state, such as mass, body type, freezing and
 * teleporting, go through the world.
 */
#include "platform/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/physics/BodySweep.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A NaN or infinity handed to Box2D would spread through its solver, so vectors are checked first.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void RigidBody::created() { engine().physics().world().addBody(*this); }

Vec2 RigidBody::velocity() const {
  if (!body_) return {};
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) {
  if (body_ && Finite(v)) body_->SetLinearVelocity({v.x, v.y});
}

// Box2D works in radians per second: a body turning at pi reads as 180 here.
float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  if (body_ && std::isfinite(degreesPerSecond)) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 RigidBody::position() const {
  if (!body_) return object().position().xy();
  const b2Vec2& p = body_->GetPosition();
  return {p.x, p.y};
}

void RigidBody::setPosition(Vec2 p) {
  if (!Finite(p)) return;
  if (body_) {
    engine().physics().world().teleport(*this, p);
  } else {
    // Physics has no depth, so the object's z is carried over.
    Vec3 now = object().position();
    object().setPosition({p.x, p.y, now.z});
  }
}

Vec2 RigidBody::farthestFreePlace(Vec2 to) const {
  if (!body_ || !Finite(to)) return position();
  const b2Vec2 p = FarthestFreePlace(engine().physics().world().box2d(), *body_, {to.x, to.y});
  return {p.x, p.y};
}

void RigidBody::setMass(float kg) {
  mass = kg;
  if (body_) engine().physics().world().applyMass(*this);
}

void RigidBody::setGravityScale(float s) {
  gravityScale = s;
  // While frozen, the new scale stays in the field and the body is left alone.
  if (!body_ || frozen_ || !std::isfinite(s)) return;
  body_->SetGravityScale(s);
  body_->SetAwake(true);  // a body resting in the air starts to fall
}

void RigidBody::setKinematic(bool on) {
  kinematic = on;
  if (body_) engine().physics().world().applyBodyType(*this);
}

void RigidBody::setContinuous(bool on) {
  continuous = on;
  if (body_) body_->SetBullet(on);
}

void RigidBody::setFreezeRotation(bool on) {
  freezeRotation = on;
  if (!body_) return;
  // SetFixedRotation makes Box2D recompute the mass from the fixtures' densities, so applyMass
  // must come after it.
  body_->SetFixedRotation(on);
  engine().physics().world().applyMass(*this);
}

void RigidBody::setFrozen(bool on) {
  if (frozen_ == on) return;
  frozen_ = on;
  if (body_) engine().physics().world().applyFrozen(*this);
}

void RigidBody::addImpulse(Vec2 impulse) {
  if (body_ && !frozen_ && Finite(impulse)) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void RigidBody::addForce(Vec2 force) {
  // Unlike an impulse, which changes the velocity at once, a force adds up until the next step;
  // true wakes a sleeping body.
  if (body_ && !frozen_ && Finite(force)) body_->ApplyForceToCenter({force.x, force.y}, true);
}

}  // namespace engine
