// Colliders: box, circle and polygon shapes. A collider joins the nearest
// rigid body at or above its object; with none it is static and follows its
// object when code moves it. Trigger and enabled flags may change at any time.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

class b2Fixture;

namespace engine {

class RigidBody;

class Collider : public Component {
 public:
  // Settings.
  bool isTrigger = false;
  bool enabled = true;
  Vec2 offset;               // in the object's space
  float friction = 0.4f;
  float bounciness = 0.0f;   // restitution

  void setTrigger(bool on);
  void setEnabled(bool on);
  // The rigid body this collider moves with; nullptr when static.
  RigidBody* attachedRigidBody() const;

  void created() override;

  // Engine side.
  std::vector<b2Fixture*>& fixtures() { return fixtures_; }

 protected:
  template <class T> static void DescribeCommon(ClassBuilder<T>& c) {
    c.setting("isTrigger", &T::isTrigger)
        .setting("enabled", &T::enabled)
        .setting("offset", &T::offset)
        .setting("friction", &T::friction)
        .setting("bounciness", &T::bounciness);
  }

 private:
  std::vector<b2Fixture*> fixtures_;
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void Describe(ClassBuilder<BoxCollider>& c) {
    DescribeCommon(c);
    c.setting("size", &BoxCollider::size);
  }
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(ClassBuilder<CircleCollider>& c) {
    DescribeCommon(c);
    c.setting("radius", &CircleCollider::radius);
  }
};

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;  // convex, counter-clockwise, in the object's space
  static void Describe(ClassBuilder<PolygonCollider>& c) {
    DescribeCommon(c);
    c.setting("points", &PolygonCollider::points);
  }
};

}  // namespace engine
