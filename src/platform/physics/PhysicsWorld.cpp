/*
 * Keeps one Box2D world in step with the scene's objects. A collider gets its fixtures on the
 * nearest rigid body at or above its object, or on a static body of its own when there is none,
 * and moves between the two as bodies come and go. A step pushes placements changed by code into
 * Box2D, simulates, sweeps the continuous bodies, reads placements back, retests static overlaps
 * and then delivers the events. Placement versions tell a move made by code from one written back
 * by physics. Registration, activation and destruction happen between these phases and share the
 * same build and teardown helpers.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BroadPhaseBoxes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeBuilder.h"

namespace engine {

namespace {

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Negative, NaN and infinite settings all become 0, so a bad damping value means no damping.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }

// Where `o` sits in the frame of the body on `owner` (the object, not the
// Box2D body: code may have moved the object since the last step).
ShapePlacement PlacementIn(const Object& o, const Object& owner) {
  // The offset is turned back by the owner's angle. With the owner at (2, 0) turned 90 degrees and
  // `o` at (2, 3), the offset (0, 3) becomes (3, 0) in the body's frame. The scale stays that of
  // `o` itself.
  ShapePlacement at;
  at.scale = o.scale();
  if (&o == &owner) return at;
  float ownerDegrees = owner.rotation();
  at.position = Rotate(o.position().xy() - owner.position().xy(), -ownerDegrees);
  at.degrees = o.rotation() - ownerDegrees;
  return at;
}

// A component as T, or null; for a final class one type comparison instead of a dynamic_cast.
template <class T> T* As(Component* c) {
  // Nothing can derive from a final class, so comparing exact types is enough. `c` must not be
  // null: typeid of a dereferenced null pointer throws, while dynamic_cast would return null.
  if constexpr (std::is_final_v<T>) return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else return dynamic_cast<T*>(c);
}

// Visits the components of this one object; callers that need its children as well collect them
// with subtree() first.
template <class T, class F> void ForEach(Object& o, F&& f) {
  for (const auto& c : o.components())
    if (auto* t = As<T>(c.get())) f(*t);
}

}  // namespace

// Members are initialised in the order the header declares them: gravity_ has to come before
// world_, and events_ before the two members that are built from it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(B2(gravity_))),
      events_(engine),
      overlaps_(events_),
      sweeps_(events_) {
  world_->SetContactListener(&events_);
}

// Members die in reverse order, which would end events_ before the world that holds it as its
// listener, so the world is ended by hand first.
PhysicsWorld::~PhysicsWorld() { world_.reset(); }

void PhysicsWorld::configureLayers(const Content& content) {
  layers_.configure(content);
  // A fixture holds its own copy of the filter, so those already built must be given the new
  // masks. Unbuilt colliders take them from layers_ in build().
  for (Collider* c : colliders_)
    if (c->built_) refilter(*c);
}

// A non-finite vector leaves the old gravity in place. Sleeping bodies are not simulated and would
// ignore the change, hence the waking; gravity_ is kept because clear() makes a new world from it.
void PhysicsWorld::setGravity(Vec2 g) {
  if (!Finite(g)) return;
  gravity_ = g;
  world_->SetGravity(B2(g));
  for (RigidBody* rb : bodies_) rb->body_->SetAwake(true);
}

// ---------------------------------------------------------------- registry

bool PhysicsWorld::Registered(const Collider& c) { return c.id_ != 0 && !c.gone_; }

// The one test for whether a collider should have fixtures. While waiting_ is set its rigid body
// does not exist in Box2D yet, and building now would put it on a static body instead.
bool PhysicsWorld::wanted(const Collider& c) const {
  return Registered(c) && c.enabled && !c.waiting_ && c.object().active();
}

// Starts at `o` itself and climbs. It may return a body that is not Live yet, which place() treats
// as a reason to wait; Gone bodies are skipped so that their colliders find the next one up.
RigidBody* PhysicsWorld::nearestBody(Object& o) const {
  for (Object* p = &o; p; p = p->parent())
    for (const auto& comp : p->components())
      if (auto* rb = As<RigidBody>(comp.get()); rb && rb->state_ != RigidBody::State::Gone) return rb;
  return nullptr;
}

// Appends parents before their children and does not clear `out`. Child ids that no longer resolve
// to an object are passed over.
void PhysicsWorld::subtree(Object& root, std::vector<Object*>& out) const {
  out.push_back(&root);
  for (ObjectId id : root.children())
    if (Object* c = engine_.get(id)) subtree(*c, out);
}

// Works once per component, as the state leaves Fresh here. A non-finite position or angle starts
// at 0 rather than reaching Box2D.
void PhysicsWorld::addBody(RigidBody& rb) {
  if (rb.state_ != RigidBody::State::Fresh) return;
  Object& o = rb.object();
  Vec2 p = o.position().xy();
  float a = o.rotation() * kDegToRad;
  if (!Finite(p)) p = {};
  if (!std::isfinite(a)) a = 0;

  b2BodyDef d;
  d.type = rb.kinematic ? b2_kinematicBody : b2_dynamicBody;
  d.position = B2(p);
  d.angle = a;
  d.bullet = rb.continuous;
  d.fixedRotation = rb.freezeRotation;
  d.gravityScale = rb.frozen_ || !std::isfinite(rb.gravityScale) ? 0.0f : rb.gravityScale;
  d.linearDamping = NonNegative(rb.linearDamping);
  d.angularDamping = NonNegative(rb.angularDamping);
  d.enabled = o.active();
  rb.body_ = world_->CreateBody(&d);
  rb.state_ = RigidBody::State::Live;
  // These hold exactly what Box2D was given, because pullPlacements() compares them without
  // tolerance to see whether a step moved the body.
  rb.lastPosition_ = rb.frozenPosition_ = p;
  rb.lastAngle_ = rb.frozenAngle_ = a;
  rb.syncedVersion_ = o.placementVersion();
  // A kinematic body gets its first look at static overlaps in the next step even if it stands
  // still.
  rb.moved_ = rb.kinematic;
  rb.index_ = bodies_.size();
  bodies_.push_back(&rb);
  applyMass(rb);

  // Colliders below (and beside) it now move with it.
  std::vector<Object*> objs;
  subtree(o, objs);
  for (Object* x : objs)
    ForEach<Collider>(*x, [&](Collider& c) {
      // The nearest-body test leaves out colliders below a nested rigid body. Those that pass were
      // waiting, stood on a static body of their own or belonged to a body further up.
      if (Registered(c) && nearestBody(c.object()) == &rb) rehome(c);
    });
}

void PhysicsWorld::addCollider(Collider& c) {
  // A collider keeps its id after removal, so this refuses a second registration as well as one
  // that has been removed.
  if (c.id_ != 0) return;
  // Id 0 means not registered, so the counter steps over it when it wraps around.
  if (++nextColliderId_ == 0) ++nextColliderId_;
  c.id_ = nextColliderId_;
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  place(c);
}

// Decides where a collider belongs, in three cases: a Live body takes it in, a body not yet Live
// makes it wait for addBody() to rehome it, and with no body build() gives it a static one. Its
// fixtures must be gone and it must be in no body's list before the call.
void PhysicsWorld::place(Collider& c) {
  RigidBody* rb = nearestBody(c.object());
  c.waiting_ = rb && rb->state_ != RigidBody::State::Live;  // its body is created later
  c.attached_ = nullptr;
  events_.listenersChanged();
  if (rb && !c.waiting_) {
    c.attached_ = rb;
    rb->colliders_.push_back(&c);
  }
  // DestroyBody frees the fixtures on the body too, so `fixtures_` has to be empty by now or it
  // would hold dangling pointers.
  if ((rb || c.waiting_) && c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  build(c);
}

// Call after destroyFixtures(), which still needs attached_ to correct the body's mass.
void PhysicsWorld::detach(Collider& c) {
  if (c.attached_) std::erase(c.attached_->colliders_, &c);
  c.attached_ = nullptr;
  events_.listenersChanged();
}

void PhysicsWorld::rehome(Collider& c) {
  destroyFixtures(c);
  detach(c);
  place(c);
}

b2Body* PhysicsWorld::createStaticBody(const Object& o) {
  b2BodyDef d;
  d.type = b2_staticBody;
  Vec2 p = o.position().xy();
  float a = o.rotation() * kDegToRad;
  if (Finite(p)) d.position = B2(p);
  if (std::isfinite(a)) d.angle = a;
  return world_->CreateBody(&d);
}

void PhysicsWorld::build(Collider& c) {
  // Makes repeated calls harmless: a collider that is already built, or should not be, is left as
  // it is.
  if (c.built_ || !wanted(c)) return;
  Object& o = c.object();
  ShapePlacement at;
  at.scale = o.scale();
  b2Body* body;
  if (c.attached_) {
    body = c.attached_->body_;
    at = PlacementIn(o, c.attached_->object());
    // Remembered so that checkChildColliders() can tell a real shift against the body from a move
    // of the whole group.
    c.relPosition_ = at.position;
    c.relRotation_ = at.degrees;
    c.relScale_ = at.scale;
  } else {
    if (!c.ownBody_) {
      c.ownBody_ = createStaticBody(o);
    } else {
      // The static body outlives its fixtures, and pushPlacements() skips unbuilt colliders, so it
      // may still stand where the object was before it was switched off.
      Vec2 p = o.position().xy();
      float a = o.rotation() * kDegToRad;
      if (Finite(p) && std::isfinite(a)) c.ownBody_->SetTransform(B2(p), a);
    }
    body = c.ownBody_;
  }
  c.syncedVersion_ = o.placementVersion();
  // Set even when no pieces come out, so a shape without area is not tried and logged again by
  // each later build(); destroyFixtures() copes with the empty list.
  c.built_ = true;

  std::vector<ShapePiece> pieces = BuildShapes(c.outline(), at);
  if (pieces.empty()) Log::Write(o.path() + ": " + c.className() + " has no area and takes no part in physics");
  b2FixtureDef fd;
  fd.friction = c.friction;
  fd.restitution = c.bounciness;
  // The density of 1 merely sets the share of each shape in the centre and inertia, as applyMass()
  // scales the total to the mass setting.
  fd.density = c.isTrigger ? 0.0f : 1.0f;  // triggers add no mass
  fd.isSensor = c.isTrigger;
  fd.filter = layers_.filter(o.layer());
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const ShapePiece& piece : pieces) {
    fd.shape = piece.shape();
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  c.filterLayer_ = o.layer();
  overlaps_.bodyChanged(body);

  if (c.attached_) applyMass(*c.attached_);
  shapeChanged(c, body);
}

void PhysicsWorld::shapeChanged(Collider& c, b2Body* body) {
  // Box2D finds the contacts of an awake dynamic body by itself. For static and kinematic bodies a
  // flag is left instead, which refreshStaticOverlaps() reads: moved_ on the rigid body, or dirty_
  // on a collider with its own static body.
  if (body->GetType() == b2_dynamicBody) {
    body->SetAwake(true);
    return;
  }
  if (c.attached_) c.attached_->moved_ = true;
  else c.dirty_ = true;
  wakeAround(body);
}

void PhysicsWorld::destroyFixtures(Collider& c) {
  if (!c.built_) return;
  c.built_ = false;
  if (c.fixtures_.empty()) return;
  // All fixtures of a collider sit on one body. The waking must come before the loop below, since
  // wakeAround() reads the boxes of fixtures that are about to be freed.
  b2Body* body = c.fixtures_.front()->GetBody();
  // What rested on it must fall.
  if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
  else wakeAround(body);
  for (b2Fixture* f : c.fixtures_) {
    // Dropped first, while the pointer is still valid.
    overlaps_.drop(f);
    body->DestroyFixture(f);  // Box2D reports the ends of its contacts
  }
  c.fixtures_.clear();
  if (c.attached_ && c.attached_->body_ == body) applyMass(*c.attached_);
}

void PhysicsWorld::refilter(Collider& c) {
  int layer = c.object().layer();
  b2Filter filter = layers_.filter(layer);
  for (b2Fixture* f : c.fixtures_) f->SetFilterData(filter);
  // Lets objectActiveChanged() notice later that the object's layer differs from the one in the
  // filter.
  c.filterLayer_ = layer;
  if (!c.fixtures_.empty()) shapeChanged(c, c.fixtures_.front()->GetBody());
}

void PhysicsWorld::removeCollider(Collider& c) {
  destroyFixtures(c);
  detach(c);
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.gone_ = true;  // keeps its id until the leave events naming it are out
  Collider* last = colliders_.back();
  // The last entry fills the gap, so removal takes constant time but changes the order of the
  // list. If `c` is the last entry itself, this assigns it to itself and the pop removes it.
  colliders_[c.index_] = last;
  last->index_ = c.index_;
  colliders_.pop_back();
}

void PhysicsWorld::removeBody(RigidBody& rb) {
  // Marked first so that nearestBody() no longer finds it when the orphans are placed at the end.
  rb.state_ = RigidBody::State::Gone;
  std::vector<Collider*> orphans;
  // Emptied up front, so the orphans can be torn down and placed again without touching this
  // body's list. Their fixtures go while the Box2D body still exists.
  orphans.swap(rb.colliders_);
  for (Collider* c : orphans) {
    destroyFixtures(*c);
    c->attached_ = nullptr;
  }
  events_.listenersChanged();
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  RigidBody* last = bodies_.back();
  bodies_[rb.index_] = last;
  last->index_ = rb.index_;
  bodies_.pop_back();
  // Colliders that were moved out from under it find a new home.
  for (Collider* c : orphans)
    if (Registered(*c)) place(*c);
}

void PhysicsWorld::rebuildCollider(Collider& c) {
  if (!Registered(c)) return;
  destroyFixtures(c);
  build(c);
}

void PhysicsWorld::syncCollider(Collider& c) {
  if (!Registered(c)) return;
  // In the other branch build() does the checking, so nothing happens if the collider is already
  // in the right state.
  if (c.built_ && !wanted(c)) destroyFixtures(c);
  else build(c);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::applyMass(RigidBody& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // from the fixtures, density 1
  b2MassData md;
  b->GetMassData(&md);
  // Box2D turns a mass of 0 or less into 1 kg, so zero, negative and non-finite settings are held
  // at a tiny positive mass.
  float mass = std::isfinite(rb.mass) && rb.mass > 1e-6f ? rb.mass : 1e-6f;
  if (rb.frozen_) mass *= kFrozenMassScale;
  if (md.mass > 0) {
    // Inertia grows in proportion to mass: if the fixtures give mass 4 and inertia 2 and the
    // setting is 10, the inertia becomes 2 * 10 / 4 = 5. A frozen body has both multiplied by a
    // further 1000.
    md.I *= mass / md.mass;
  } else {
    // With no solid fixture there is no shape to take inertia from; the body acts as a point at
    // its origin and impulses do not turn it.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = mass;
  b->SetMassData(&md);
}

void PhysicsWorld::applyBodyType(RigidBody& rb) {
  b2Body* b = rb.body_;
  b2BodyType type = rb.kinematic ? b2_kinematicBody : b2_dynamicBody;
  if (!b || b->GetType() == type) return;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) overlaps_.drop(f);
  b->SetType(type);  // Box2D ends the body's contacts; the next step finds them again
  overlaps_.bodyChanged(b);
  // SetType works the mass out afresh from the fixtures, so the mass setting has to be applied
  // again.
  applyMass(rb);
  rb.moved_ = type != b2_dynamicBody;
  b->SetAwake(true);
}

void PhysicsWorld::applyFrozen(RigidBody& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  if (rb.frozen_) {
    // The place that pullPlacements() puts the body back to after each step, whatever the solver
    // did to it.
    rb.frozenPosition_ = V(b->GetPosition());
    rb.frozenAngle_ = b->GetAngle();
    b->SetLinearVelocity(b2Vec2_zero);
    b->SetAngularVelocity(0);
    b->SetGravityScale(0);
  } else {
    b->SetGravityScale(std::isfinite(rb.gravityScale) ? rb.gravityScale : 1.0f);
    b->SetAwake(true);
  }
  applyMass(rb);
}

void PhysicsWorld::teleport(RigidBody& rb, Vec2 p) {
  if (!rb.body_ || !Finite(p)) return;
  // The object is moved at once as well, and marked synced last, so the next pushPlacements() does
  // not take this for another move by code.
  moveBody(rb, p, rb.body_->GetAngle());
  Object& o = rb.object();
  o.setPlacementFromPhysics({p.x, p.y, o.position().z}, o.rotation());
  markSynced(rb);
}

void PhysicsWorld::moveBody(RigidBody& rb, Vec2 p, float radians) {
  b2Body* b = rb.body_;
  bool dynamic = b->GetType() == b2_dynamicBody;
  if (dynamic) b->SetTransform(B2(p), radians);
  else moveStill(b, B2(p), radians);
  // This is also where sweepContinuousBodies() starts from, so a jump made by code is not swept as
  // if the body had travelled the distance.
  rb.lastPosition_ = p;
  rb.lastAngle_ = radians;
  if (rb.frozen_) {
    // Without this the next pullPlacements() would return a frozen body to its old place.
    rb.frozenPosition_ = p;
    rb.frozenAngle_ = radians;
  }
  if (dynamic) b->SetAwake(true);
  else rb.moved_ = true;
}

void PhysicsWorld::markSynced(RigidBody& rb) {
  // Call after the object's placement is written. Colliders on child objects are included, since
  // their objects move along with the body's.
  rb.syncedVersion_ = rb.object().placementVersion();
  for (Collider* c : rb.colliders_) c->syncedVersion_ = c->object().placementVersion();
}

void PhysicsWorld::addWakeAreas(const b2Body* body) {
  // The boxes exist only while the body is enabled, so callers check that first.
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) wakeAreas_.push_back(f->GetAABB(i));
}

void PhysicsWorld::wakeAreas() {
  // Every dynamic body whose broad-phase box meets an area, as an area query
  // would find them; the dynamic bodies are few, so looking at each of them
  // costs less than a walk of the tree.
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (b->GetType() != b2_dynamicBody) continue;
    // One meeting box is enough, so the remaining fixtures are skipped and the body is woken once.
    bool meets = false;
    for (const b2Fixture* f = b->GetFixtureList(); f && !meets; f = f->GetNext())
      ForEachBroadPhaseBox(*world_, *f, [&](const b2AABB& box) {
        for (const b2AABB& area : wakeAreas_) meets = meets || b2TestOverlap(box, area);
      });
    if (meets) b->SetAwake(true);
  }
  wakeAreas_.clear();
}

void PhysicsWorld::wakeAround(b2Body* body) {
  if (!body->IsEnabled()) return;
  addWakeAreas(body);
  wakeAreas();
}

void PhysicsWorld::moveStill(b2Body* body, b2Vec2 p, float radians) {
  bool enabled = body->IsEnabled();
  // Areas are gathered on both sides of the move. When a platform slides out from under a sleeping
  // crate, the crate may meet the old area alone and would otherwise hang in the air.
  if (enabled) addWakeAreas(body);
  body->SetTransform(p, radians);
  overlaps_.bodyChanged(body);
  if (!enabled) return;
  addWakeAreas(body);
  wakeAreas();
}

// ---------------------------------------------------------------- engine events

void PhysicsWorld::objectActiveChanged(Object& o) {
  std::vector<Object*> objs;
  subtree(o, objs);
  // Colliders that lost their place go first, then bodies, then colliders that gained one.
  for (Object* x : objs)
    ForEach<Collider>(*x, [&](Collider& c) {
      if (Registered(c) && c.built_ && !wanted(c)) destroyFixtures(c);
    });
  for (Object* x : objs)
    ForEach<RigidBody>(*x, [&](RigidBody& rb) {
      if (rb.state_ != RigidBody::State::Live) return;
      bool on = x->active();
      if (rb.body_->IsEnabled() == on) return;
      rb.body_->SetEnabled(on);
      overlaps_.bodyChanged(rb.body_);
      if (!on) return;
      // pushPlacements() passes over disabled bodies, so moves made while the object was inactive
      // are caught up with here.
      Vec2 p = x->position().xy();
      float a = x->rotation() * kDegToRad;
      if (Finite(p) && std::isfinite(a)) moveBody(rb, p, a);
      markSynced(rb);
    });
  for (Object* x : objs)
    ForEach<Collider>(*x, [&](Collider& c) {
      if (!Registered(c)) return;
      if (!c.built_) build(c);
      else if (c.filterLayer_ != x->layer()) refilter(c);
    });
}

void PhysicsWorld::objectDestroyed(Object& o) {
  bool any = false;
  // Colliders go before the body: removeBody() finds a new home for those still attached, which
  // must not happen to colliders of the object being destroyed.
  ForEach<Collider>(o, [&](Collider& c) {
    if (!Registered(c)) return;
    removeCollider(c);
    any = true;
  });
  ForEach<RigidBody>(o, [&](RigidBody& rb) {
    if (rb.state_ != RigidBody::State::Live) return;
    removeBody(rb);
    any = true;
  });
  // The other side of every pair it was in hears it leave, while it can still be named.
  if (any) events_.deliver(&o);
}

void PhysicsWorld::clear() {
  // The pointers are just forgotten, as Box2D frees its bodies and fixtures together with the old
  // world. With the Gone and gone_ marks, later calls from these components do nothing.
  for (RigidBody* rb : bodies_) {
    rb->body_ = nullptr;
    rb->state_ = RigidBody::State::Gone;
    rb->colliders_.clear();
  }
  for (Collider* c : colliders_) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
    c->gone_ = true;
  }
  bodies_.clear();
  colliders_.clear();
  overlaps_.clear();
  events_.clear();
  world_ = std::make_unique<b2World>(B2(gravity_));
  // The listener belongs to the world object, so the new world needs it set again.
  world_->SetContactListener(&events_);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float seconds) {
  // Written as a negation so that NaN is refused too, along with zero, negative and infinite
  // times.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  events_.beginStep();
  pushPlacements();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  // Must run before pullPlacements(), which overwrites the starting places the sweep needs.
  // Overlaps are refreshed after it, at the final places, and the events go out last, when the
  // objects already show the result of the step.
  sweepContinuousBodies();
  pullPlacements();
  refreshStaticOverlaps();
  events_.queueStays();
  events_.deliver();
}

void PhysicsWorld::checkChildColliders(RigidBody& rb) {
  Object& o = rb.object();
  bool lost = false;
  for (Collider* c : rb.colliders_) {
    Object& co = c->object();
    if (&co == &o || co.placementVersion() == c->syncedVersion_) continue;
    c->syncedVersion_ = co.placementVersion();
    if (nearestBody(co) != &rb) {
      // Only noted here, because rehome() removes the collider from the list this loop is walking.
      lost = true;
      continue;
    }
    ShapePlacement at = PlacementIn(co, o);
    // Rounding can shift the relative placement slightly when the whole group is moved, and the
    // tolerance avoids new fixtures for that. Rebuilding leaves rb.colliders_ as it is, so it may
    // be done inside the loop.
    if ((at.position - c->relPosition_).length() > 1e-5f ||
        std::fabs(WrapDegrees(at.degrees - c->relRotation_)) > 1e-4f || !(at.scale == c->relScale_))
      rebuildCollider(*c);
  }
  if (!lost) return;
  // A copy, since rehome() takes entries out of rb.colliders_.
  std::vector<Collider*> all = rb.colliders_;
  for (Collider* c : all)
    if (nearestBody(c->object()) != &rb) rehome(*c);
}

void PhysicsWorld::pushPlacements() {
  // Code moved these objects since the last step (or a parent of theirs).
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b->IsEnabled()) continue;
    Object& o = rb->object();
    if (o.placementVersion() != rb->syncedVersion_) {
      rb->syncedVersion_ = o.placementVersion();
      Vec2 p = o.position().xy();
      float a = o.rotation() * kDegToRad;
      // A new version alone need not mean a new place for the body; if position and angle are the
      // same, it is not moved or woken.
      if (Finite(p) && std::isfinite(a) && (!(p == rb->lastPosition_) || a != rb->lastAngle_)) moveBody(*rb, p, a);
    }
    // A lone collider on the body's own object has no offset to check, which spares the common
    // case the call.
    if (rb->colliders_.size() > 1 || (rb->colliders_.size() == 1 && &rb->colliders_[0]->object() != &o))
      checkChildColliders(*rb);
    if (rb->frozen_) {
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
    }
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    // Attached colliders were dealt with through their body in the loop above.
    if (c->attached_ || !c->ownBody_ || !c->built_) continue;
    Object& o = c->object();
    if (o.placementVersion() == c->syncedVersion_) continue;
    c->syncedVersion_ = o.placementVersion();
    if (nearestBody(o)) {  // moved in under a rigid body
      rehome(*c);
      continue;
    }
    Vec2 p = o.position().xy();
    float a = o.rotation() * kDegToRad;
    b2Body* b = c->ownBody_;
    if (!Finite(p) || !std::isfinite(a) || (V(b->GetPosition()) == p && b->GetAngle() == a)) continue;
    moveStill(b, B2(p), a);
    // The move does not go through a rigid body, so the collider itself has to ask for the overlap
    // test.
    c->dirty_ = true;
  }
}

void PhysicsWorld::sweepContinuousBodies() {
  // Until the placements are read back, lastPosition_ is where each body started the step.
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!rb->continuous || !b->IsEnabled() || !b->IsAwake() || b->GetType() != b2_dynamicBody) continue;
    sweeps_.add(b, B2(rb->lastPosition_), rb->lastAngle_);
  }
  sweeps_.run(*world_);
}

void PhysicsWorld::writeBack(RigidBody& rb) {
  const b2Vec2& p = rb.body_->GetPosition();
  float a = rb.body_->GetAngle();
  rb.lastPosition_ = V(p);
  rb.lastAngle_ = a;
  Object& o = rb.object();
  // Box2D knows nothing of z, so the object keeps its own.
  o.setPlacementFromPhysics({p.x, p.y, o.position().z}, a * kRadToDeg);
  markSynced(rb);
  if (rb.body_->GetType() != b2_dynamicBody) rb.moved_ = true;
}

void PhysicsWorld::pullPlacements() {
  bool moved = false;
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b->IsEnabled()) continue;
    if (rb->frozen_) {
      // Contacts may have pushed the frozen body during the step; it goes back to the exact stored
      // place, so that the comparison below finds it unmoved.
      if (!(V(b->GetPosition()) == rb->frozenPosition_) || b->GetAngle() != rb->frozenAngle_) {
        b->SetTransform(B2(rb->frozenPosition_), rb->frozenAngle_);
        if (b->GetType() != b2_dynamicBody) overlaps_.bodyChanged(b);
      }
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
    }
    const b2Vec2& p = b->GetPosition();
    if (p.x != rb->lastPosition_.x || p.y != rb->lastPosition_.y || b->GetAngle() != rb->lastAngle_) {
      writeBack(*rb);
      moved = true;
    }
  }
  // A body on a child object keeps its own place when its parent's body moved
  // (one pass per level of bodies inside bodies; none when no body moved, as
  // every body was in step with its object before).
  for (bool again = moved; again;) {
    again = false;
    for (RigidBody* rb : bodies_)
      if (rb->body_->IsEnabled() && rb->object().placementVersion() != rb->syncedVersion_) {
        // Marks this body as synced, while bodies on objects further down may now differ from
        // their objects; they are caught in this pass or the next, until a pass finds none.
        writeBack(*rb);
        again = true;
      }
  }
}

void PhysicsWorld::refreshStaticOverlaps() {
  // Every body that moved is told before any is tested again.
  movers_.clear();
  for (RigidBody* rb : bodies_) {
    b2Body* b = rb->body_;
    // Box2D pairs dynamic bodies with static ones itself. A disabled body keeps its moved_ flag,
    // so it is tested once it is enabled again.
    if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
    // A velocity counts as well as the flag, so a kinematic body that Box2D carries along is
    // tested in every step it moves.
    bool moving = b->GetLinearVelocity().LengthSquared() > 0 || b->GetAngularVelocity() != 0;
    if (!moving && !rb->moved_) continue;
    rb->moved_ = false;
    overlaps_.bodyChanged(b);
    movers_.push_back(b);
  }
  for (b2Body* b : movers_)
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) overlaps_.refresh(*world_, f);
  for (Collider* c : colliders_) {
    if (!c->dirty_) continue;
    c->dirty_ = false;
    // A collider that has joined a rigid body since it was marked is covered by that body's moved_
    // flag.
    if (c->attached_ || !c->ownBody_) continue;
    for (b2Fixture* f : c->fixtures_) overlaps_.refresh(*world_, f);
  }
}

}  // namespace engine
