// Physics on Box2D: the world of the running scene, stepping, layers and the
// delivery of trigger and contact events after each step.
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
