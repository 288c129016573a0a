// Colliders: box, circle and polygon shapes. A collider joins the nearest
// rigid body at or above its object; with none it is static and follows its
// object when code moves it. Trigger and enabled flags may change at any time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

class b2Body;
class b2Fixture;

namespace engine {

// What Box2D takes, well inside a float: collider sizes, radii, offsets and
// polygon points in world units (before the object's scale); and points an
// outline, which is cut into convex pieces of Box2D's 8 (b2_maxPolygonVertices)
// at most, as many as a cut stays quick for.
inline constexpr double kMaxPhysicsSize = 1000;
inline constexpr size_t kMaxPolygonPoints = 64;

class RigidBody;
class PhysicsWorld;
class ContactEvents;

// A collider's shape in its object's own space, before the object's scale.
struct ColliderOutline {
  bool circle = false;
  Vec2 center;               // circle
  float radius = 0;          // circle
  std::vector<Vec2> points;  // polygon, any winding; split into convex pieces as needed
};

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
  // Rebuilds the shape after code changed its settings (size, radius, points,
  // offset, friction, bounciness) or its object's scale.
  void refresh();

  void created() override;

  virtual ColliderOutline outline() const { return {}; }

  // Engine side.
  std::vector<b2Fixture*>& fixtures() { return fixtures_; }

 protected:
  template <class T> static void DescribeCommon(ClassBuilder<T>& c) {
    c.setting("isTrigger", &T::isTrigger)
        .setting("enabled", &T::enabled)
        .setting("offset", &T::offset)
        .within(-kMaxPhysicsSize, kMaxPhysicsSize)
        .setting("friction", &T::friction)
        .setting("bounciness", &T::bounciness);
  }

 private:
  friend class PhysicsWorld;
  friend class ContactEvents;
  std::vector<b2Fixture*> fixtures_;
  uint32_t id_ = 0;              // identity in the physics world; 0 until created
  bool gone_ = false;            // its object is being freed (or the world was cleared)
  bool built_ = false;           // fixtures made for the current settings
  size_t index_ = 0;             // in the world's list of colliders
  RigidBody* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;    // the static body of a collider without a rigid body
  bool waiting_ = false;         // its rigid body is not created yet
  bool dirty_ = false;           // static and moved or rebuilt: overlaps need a fresh look
  int filterLayer_ = 0;
  uint32_t syncedVersion_ = 0;   // object's placement version last pushed to Box2D
  Vec2 relPosition_;             // placement in the body's frame when on a child object
  float relRotation_ = 0;
  Vec2 relScale_{1, 1};
};

class BoxCollider : public Collider {
 public:
  Vec2 size{1, 1};
  static void Describe(ClassBuilder<BoxCollider>& c) {
    DescribeCommon(c);
    c.setting("size", &BoxCollider::size).within(0, kMaxPhysicsSize);
  }
  ColliderOutline outline() const override;
};

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(ClassBuilder<CircleCollider>& c) {
    DescribeCommon(c);
    c.setting("radius", &CircleCollider::radius).within(0, kMaxPhysicsSize);
  }
  ColliderOutline outline() const override;
};

class PolygonCollider : public Collider {
 public:
  std::vector<Vec2> points;  // in the object's space; concave outlines are split into convex pieces
  static void Describe(ClassBuilder<PolygonCollider>& c) {
    DescribeCommon(c);
    c.setting("points", &PolygonCollider::points).within(-kMaxPhysicsSize, kMaxPhysicsSize).maxItems(kMaxPolygonPoints);
  }
  ColliderOutline outline() const override;
};

}  // namespace engine
