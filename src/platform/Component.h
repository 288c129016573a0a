// The base of every component: empty event hooks the engine calls in the
// order of one frame (see Engine.h), and access to the owning object.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace engine {

class Collider;
class Object;

struct ContactPoint {
  Vec2 point;
  Vec2 normal;  // points from the other object toward this one
};

struct Contact {
  ObjectRef other;  // object of the other rigid body, else of the other collider
  Collider* otherCollider = nullptr;  // valid during the call only
  std::vector<ContactPoint> points;
};

// The hooks a component class overrides; the engine calls only those.
enum Hook : uint8_t {
  kFrameHook = 1,
  kPhysicsStepHook = 2,
  kTriggerStayHook = 4,
  kTriggerEnterHook = 8,
  kTriggerLeaveHook = 16,
  kContactHook = 32,
  kAllHooks = 63
};

class Component {
 public:
  virtual ~Component() = default;

  virtual void created() {}  // the object exists and is active; settings are filled
  virtual void start() {}    // first frame in which the object is active
  virtual void frame() {}
  virtual void physicsStep() {}
  virtual void triggerEnter(Collider& /*other*/) {}
  virtual void triggerStay(Collider& /*other*/) {}
  virtual void triggerLeave(Collider& /*other*/) {}
  virtual void contactBegin(const Contact& /*contact*/) {}

  Object& object() const { return *object_; }
  ObjectRef objectRef() const;
  Engine& engine() const;
  const std::string& className() const { return *className_; }
  uint8_t hooks() const { return hooks_; }  // Hook bits of its class
  template <class T> Ref<T> ref() { return Ref<T>(objectRef(), static_cast<T*>(this)); }

  // Starts a timed routine owned by this component; it runs at once up to its
  // first wait and ends, unfinished, when the object is destroyed.
  void startRoutine(Routine routine);

 private:
  friend class Engine;
  friend class Object;
  Object* object_ = nullptr;
  const std::string* className_ = nullptr;
  bool createdCalled_ = false;
  bool startCalled_ = false;
  uint8_t hooks_ = kAllHooks;
};

// Which of the per-step and physics event hooks T overrides (a hook not declared in T or a base
// between it and Component is the empty one of Component).
template <class T> constexpr uint8_t OverriddenHooks() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::frame), void (Component::*)()>) h |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&T::physicsStep), void (Component::*)()>) h |= kPhysicsStepHook;
  if constexpr (!std::is_same_v<decltype(&T::triggerStay), void (Component::*)(Collider&)>) h |= kTriggerStayHook;
  if constexpr (!std::is_same_v<decltype(&T::triggerEnter), void (Component::*)(Collider&)>) h |= kTriggerEnterHook;
  if constexpr (!std::is_same_v<decltype(&T::triggerLeave), void (Component::*)(Collider&)>) h |= kTriggerLeaveHook;
  if constexpr (!std::is_same_v<decltype(&T::contactBegin), void (Component::*)(const Contact&)>) h |= kContactHook;
  return h;
}

}  // namespace engine
