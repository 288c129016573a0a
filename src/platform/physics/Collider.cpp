/*
 * Hands a collider's changes to the physics world and describes each shape as an outline in its
 * object's space. While id_ is zero, the setters only store the value and refresh does nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Collider::created() { engine().physics().world().addCollider(*this); }

void Collider::setTrigger(bool on) {
  if (isTrigger == on) return;
  isTrigger = on;
  // New fixtures: their pairs end as what they were and begin again as what they are.
  if (id_) engine().physics().world().rebuildCollider(*this);
}

void Collider::setEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  if (id_) engine().physics().world().syncCollider(*this);
}

void Collider::refresh() {
  if (id_) engine().physics().world().rebuildCollider(*this);
}

// attached_ may still be set when gone_ is, so the flag decides first.
RigidBody* Collider::attachedRigidBody() const { return gone_ ? nullptr : attached_; }

ColliderOutline BoxCollider::outline() const {
  Vec2 h = size * 0.5f;
  // Size (2, 1) at offset (1, 0) gives corners from (0, -0.5) to (2, 0.5).
  return {false, {}, 0, {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + h, offset + Vec2{-h.x, h.y}}};
}

ColliderOutline CircleCollider::outline() const { return {true, offset, radius, {}}; }

ColliderOutline PolygonCollider::outline() const {
  ColliderOutline o;
  o.points.reserve(points.size());
  for (Vec2 p : points) o.points.push_back(p + offset);
  return o;
}

}  // namespace engine
