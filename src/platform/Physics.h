// Physics on Box2D: the world of the running scene, stepping, layers and the
// delivery of trigger and contact events after each step.
//
// Units are world units (metres), seconds and kilograms; angles are degrees
// here and radians only inside Box2D. Objects moved by code are pushed into
// Box2D before a step; bodies are written back into their objects after it.
//
// Events are collected while Box2D steps and delivered after it, in the order
// they were found: first what happened since the last step (a collider
// disabled, an object switched off), then what Box2D found, then overlaps
// between bodies Box2D never pairs (two static colliders, a kinematic body and
// a static one), then one stay per pair that overlapped before this step, in
// the order of the pairs. Each event goes to both sides: to the components of
// the collider's object and of the object of its rigid body, while they exist
// and are active. Handlers may spawn, destroy, switch objects and change
// colliders; the world is unlocked by then.
//  - Triggers: a pair overlaps while one of its colliders is a trigger, the
//    layers collide and the colliders are not of one resting hierarchy. A
//    pair also ends when a collider is disabled, turned solid or switched
//    off (the leave goes out with the next step's events) or destroyed (the
//    leave goes out at once, while it can still be named). A continuous body
//    that crosses a trigger within one step enters and leaves in that step.
//  - Contacts begin once per pair of colliders; each side sees the normals
//    pointing from the other object toward itself.
// A scene unload drops the world without events.
#pragma once

#include <memory>

#include "platform/Math.h"

namespace engine {

class Engine;
class Object;
class PhysicsWorld;

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();

  // Reads the layer names and the collision matrix from the engine's content.
  void configureLayers();
  // One Box2D step of `seconds`, then trigger and contact events.
  void step(float seconds);
  // Called when an object (and so its subtree) turned active or inactive, or changed layer.
  void objectActiveChanged(Object& o);
  // Called just before an object is freed.
  void objectDestroyed(Object& o);
  // Drops every body (scene unload) without events.
  void clear();

  // World settings; gravity is (0, -9.81) until changed.
  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // Whether the layers with these indexes collide.
  bool layersCollide(int a, int b) const;
  // Box2D bodies in the world (one per rigid body and per static collider).
  int bodyCount() const;

  // Engine side: the Box2D world behind the components.
  PhysicsWorld& world() { return *world_; }

 private:
  Engine& engine_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
