// A rigid body: makes its object (and the colliders below it) move under
// Box2D. Dynamic or kinematic; created with its object, so a spawned
// projectile can be pushed in the same physics step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody final : public Component {  // final: PhysicsWorld finds it by its exact type
 public:
  // Settings.
  bool kinematic = false;
  float mass = 1.0f;          // kg; spread over the colliders' areas
  float gravityScale = 1.0f;
  bool continuous = false;    // continuous collision, for fast projectiles
  bool freezeRotation = false;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  void setPosition(Vec2 p);
  // The farthest place on the straight way to `to` that the body's solid
  // colliders reach, resting against the first solid collider they would
  // meet (nothing else moves meanwhile); `to` when the way is free.
  Vec2 farthestFreePlace(Vec2 to) const;
  void setMass(float kg);
  void setGravityScale(float s);
  void setKinematic(bool on);
  void setContinuous(bool on);
  void setFreezeRotation(bool on);
  // Freezes every movement (position and rotation) until unfrozen: no gravity,
  // forces or impulses, and what strikes it bounces off as from a wall.
  void setFrozen(bool on);
  bool frozen() const { return frozen_; }
  // Impulse at the centre of mass (kg m/s).
  void addImpulse(Vec2 impulse);
  // Continuous force at the centre of mass for the next step (N), scaled by the step length.
  void addForce(Vec2 force);

  void created() override;
  static void Describe(ClassBuilder<RigidBody>& c);

  // Engine side.
  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  enum class State : uint8_t { Fresh, Live, Gone };

  b2Body* body_ = nullptr;
  bool frozen_ = false;
  State state_ = State::Fresh;
  bool moved_ = false;              // not dynamic and moved: overlaps need a fresh look
  uint32_t syncedVersion_ = 0;      // object's placement version last pushed to or read from Box2D
  Vec2 lastPosition_;               // body placement last written to the object
  float lastAngle_ = 0;             // radians
  Vec2 frozenPosition_;
  float frozenAngle_ = 0;
  size_t index_ = 0;                // in the world's list of bodies
  std::vector<Collider*> colliders_;  // colliders that moved onto this body
};

}  // namespace engine
