// Physics on Box2D: the world of the running scene, stepping, layers and the
// delivery of trigger and contact events after each step.
#pragma once

namespace engine {

class Engine;
class Object;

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
  // Drops every body (scene unload).
  void clear();

 private:
  Engine& engine_;
};

}  // namespace engine
