#include "platform/Physics.h"

#include "platform/Engine.h"

namespace engine {

Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;
void Physics::configureLayers() {}
void Physics::step(float) {}
void Physics::objectActiveChanged(Object&) {}
void Physics::objectDestroyed(Object&) {}
void Physics::clear() {}

}  // namespace engine

// Placeholder bodies until the Box2D world lands.
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
namespace engine {
Vec2 RigidBody::velocity() const { return {}; }
void RigidBody::setVelocity(Vec2) {}
float RigidBody::angularVelocity() const { return 0; }
void RigidBody::setAngularVelocity(float) {}
Vec2 RigidBody::position() const { return object().position().xy(); }
void RigidBody::setPosition(Vec2) {}
void RigidBody::setMass(float m) { mass = m; }
void RigidBody::setGravityScale(float s) { gravityScale = s; }
void RigidBody::setKinematic(bool on) { kinematic = on; }
void RigidBody::setFrozen(bool on) { frozen_ = on; }
void RigidBody::addImpulse(Vec2) {}
void RigidBody::addForce(Vec2) {}
void RigidBody::created() {}
void Collider::setTrigger(bool on) { isTrigger = on; }
void Collider::setEnabled(bool on) { enabled = on; }
RigidBody* Collider::attachedRigidBody() const { return nullptr; }
void Collider::created() {}
}  // namespace engine
