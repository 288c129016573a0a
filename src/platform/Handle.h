// Handles: the only references that game code keeps to objects and
// components across frames. A handle goes empty once its object is destroyed;
// get() then returns nullptr and every forwarding operation does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"

namespace engine {

class Engine;
class Object;
class Component;

// Slot index plus generation; generation 0 is the empty handle.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool empty() const { return generation == 0; }
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Engine* engine, ObjectId id) : engine_(engine), id_(id) {}

  // The object, or nullptr once it has been destroyed.
  Object* get() const;
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  Engine* engine() const { return engine_; }  // the engine it points into, nullptr when never set
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

  // Forwarders that do nothing (or return a neutral value) on an empty handle.
  Vec3 position() const;
  void setPosition(Vec3 p) const;
  float rotation() const;
  void setRotation(float degrees) const;
  bool activeSelf() const;
  bool active() const;  // active in the scene: it and all its parents
  void setActive(bool on) const;
  std::string name() const;
  std::string tag() const;
  void destroy() const;
  template <class T> T* component() const;

 private:
  Engine* engine_ = nullptr;
  ObjectId id_;
};

// A handle to a component: valid while its object lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(ObjectRef object, T* component) : object_(object), component_(component) {}
  T* get() const { return object_.get() ? component_ : nullptr; }
  T* operator->() const { return get(); }  // check with bool first
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace engine
