// A scene object: name, tag, physics layer, active flag, a place in the
// hierarchy, a local transform and its components. Created and destroyed only
// through the Engine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {

class Object {
 public:
  Object(Engine& engine, ObjectId id, std::string name) : engine_(&engine), id_(id), name_(std::move(name)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  ObjectRef ref() const { return ObjectRef(engine_, id_); }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool active() const { return activeInScene_; }  // it and all its parents are active
  void setActive(bool on);

  Object* parent() const;
  const std::vector<ObjectId>& children() const { return children_; }
  Object* child(const std::string& name) const;
  // Re-parents, keeping the world placement; nullptr makes it top-level.
  // Refused (does nothing) when `parent` is this object or lies below it.
  void setParent(Object* parent);
  std::string path() const;  // names from the scene root joined by "/"

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees
  void setLocalRotation(float degrees);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);

  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  float rotation() const;  // world, degrees
  void setRotation(float worldDegrees);
  Vec2 scale() const;      // world, per axis
  Vec2 right() const { return Rotate({1, 0}, rotation()); }
  Vec2 up() const { return Rotate({0, 1}, rotation()); }

  // Set by physics when a body moves the object, so it can skip its own sync.
  void setPlacementFromPhysics(Vec3 world, float worldDegrees);
  // Moves it at once (a reset, a jump): drawing shows it at the new place
  // from this frame on, instead of passing between the old and the new place.
  void jumpTo(Vec3 world);

  // Where a frame drawn between two physics steps shows it: between its places
  // at the end of the last two steps, by Engine::stepFraction(). Only drawing
  // reads these; every rule reads position() and rotation().
  Vec3 drawnPosition() const;
  float drawnRotation() const;  // degrees
  uint32_t placementVersion() const { return placementVersion_; }

  template <class T> T* component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> Ref<T> get() const { return Ref<T>(ref(), component<T>()); }
  Component* componentByClass(const std::string& className) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Whether one of its components overrides the hook (Hook in Component.h).
  bool hasHook(Hook h) const { return (hooks_ & h) != 0; }

  // Creates a component of a registered class by name (used by the loader).
  Component* addComponent(const std::string& className);
  template <class T> T& add();

  // Destruction takes effect at the end of the frame; until then the object can be read.
  void destroy();
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  friend class SceneLoader;
  void attach(std::unique_ptr<Component> c, const std::string* className, uint8_t hooks);
  void touchPlacement();
  // The local placement that puts this object at a world placement (its parent as it is).
  Vec3 localPositionFor(Vec3 world) const;
  float localRotationFor(float worldDegrees) const;
  // Recomputes the active-in-scene flag of this object and, where it changed, of its children.
  void refreshActive();
  // The local placement was written directly (loader): world placements are computed again.
  void forgetWorldPlacement();
  void computeWorldPlacement() const;
  // Before a change of placement in a physics step: the place it had when the
  // step began, for it and the children that move with it.
  void noteStepMove();
  void rememberPlaceBeforeStep(int step);
  // Its drawing (and its children's) passes between no two places (a jump, a spawn).
  void forgetStepMotion();
  // How much of the last step's move a drawn frame still holds back: 0 none.
  float stepShare() const;

  Engine* engine_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = true;  // kept up to date on every change of an active flag or parent
  bool destroyRequested_ = false;
  bool startQueued_ = false;  // in the engine's list of objects to start
  ObjectId parent_;
  std::vector<ObjectId> children_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint32_t placementVersion_ = 0;
  uint8_t hooks_ = 0;     // the hooks its components override, together
  int routineCount_ = 0;  // running routines owned by its components
  // World placement, computed on demand and kept until this object or a parent moves.
  mutable bool worldKnown_ = false;
  mutable Vec3 worldPosition_;
  mutable float worldRotation_ = 0;
  mutable Vec2 worldScale_{1, 1};
  // What the physics step numbered `step` moved it by: its world placement
  // when the step first moved it, and at the end of the step. Step 0: none.
  struct StepMotion {
    int step = 0;
    Vec3 before, after;
    float beforeRotation = 0, afterRotation = 0;
  };
  StepMotion motion_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* ObjectRef::component() const {
  Object* o = get();
  return o ? o->component<T>() : nullptr;
}

}  // namespace engine
