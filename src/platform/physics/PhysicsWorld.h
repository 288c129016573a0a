// The Box2D world of the running scene and the bridge to the objects: bodies
// and fixtures for the physics components, placements pushed into Box2D when
// code moves objects and read back after each step, and the events of a step.
// Only the physics components are visited; other objects cost nothing.
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/StaticOverlaps.h"
#include "platform/physics/TriggerSweeps.h"

namespace engine {

class Collider;
class Content;
class Engine;
class Object;
class RigidBody;

class PhysicsWorld {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A frozen body weighs this much more, so what strikes it bounces off.
  static constexpr float kFrozenMassScale = 1000.0f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();

  void configureLayers(const Content& content);
  const PhysicsLayers& layers() const { return layers_; }
  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 g);
  int bodyCount() const { return world_->GetBodyCount(); }
  b2World& box2d() { return *world_; }

  void step(float seconds);
  void objectActiveChanged(Object& o);
  void objectDestroyed(Object& o);
  void clear();

  // Called by the components.
  void addBody(RigidBody& rb);
  void addCollider(Collider& c);
  void rebuildCollider(Collider& c);  // settings changed: new fixtures
  void syncCollider(Collider& c);     // enabled changed: build or drop fixtures
  void applyMass(RigidBody& rb);
  void applyBodyType(RigidBody& rb);
  void applyFrozen(RigidBody& rb);
  void teleport(RigidBody& rb, Vec2 position);

 private:
  static bool Registered(const Collider& c);
  bool wanted(const Collider& c) const;
  RigidBody* nearestBody(Object& o) const;
  void subtree(Object& root, std::vector<Object*>& out) const;

  void place(Collider& c);
  void rehome(Collider& c);
  void detach(Collider& c);
  void build(Collider& c);
  void destroyFixtures(Collider& c);
  void refilter(Collider& c);
  // Its fixtures or their filter changed: wake what they touch, and look at static overlaps again.
  void shapeChanged(Collider& c, b2Body* body);
  void removeCollider(Collider& c);
  void removeBody(RigidBody& rb);
  b2Body* createStaticBody(const Object& o);

  void moveBody(RigidBody& rb, Vec2 p, float radians);
  void markSynced(RigidBody& rb);
  // Wakes the dynamic bodies whose boxes meet the body's fixtures.
  void wakeAround(b2Body* body);
  // Moves a body that Box2D does not move itself (static or kinematic) and
  // wakes what touched it at the old place and what touches it at the new one.
  void moveStill(b2Body* body, b2Vec2 p, float radians);
  void addWakeAreas(const b2Body* body);
  void wakeAreas();  // of those added, then forgets them
  void checkChildColliders(RigidBody& rb);
  void pushPlacements();
  void sweepContinuousBodies();
  void pullPlacements();
  void writeBack(RigidBody& rb);
  void refreshStaticOverlaps();

  Engine& engine_;
  Vec2 gravity_{0.0f, -9.81f};
  std::unique_ptr<b2World> world_;
  ContactEvents events_;
  StaticOverlaps overlaps_;
  TriggerSweeps sweeps_;
  PhysicsLayers layers_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<b2AABB> wakeAreas_;
  std::vector<b2Body*> movers_;  // of one refreshStaticOverlaps
  uint32_t nextColliderId_ = 0;
};

}  // namespace engine
