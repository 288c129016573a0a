/*
 * Resolves handles to live objects and keeps each object's place in the tree, its active flag and
 * its placement. The local position, rotation and scale are what is stored; world values are
 * derived through the parent chain when asked for and cached, and a change drops the caches of the
 * whole subtree. World setters convert to local values first. Inside a physics step, a change of
 * position or rotation notes the old place beforehand, and drawing later uses it to show the
 * object between two steps.
 */
#include "platform/Object.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {

// ---- ObjectRef

Object* ObjectRef::get() const { return engine_ ? engine_->get(id_) : nullptr; }
Vec3 ObjectRef::position() const {
  auto* o = get();
  return o ? o->position() : Vec3{};
}
void ObjectRef::setPosition(Vec3 p) const {
  if (auto* o = get()) o->setPosition(p);
}
float ObjectRef::rotation() const {
  auto* o = get();
  return o ? o->rotation() : 0.0f;
}
void ObjectRef::setRotation(float d) const {
  if (auto* o = get()) o->setRotation(d);
}
bool ObjectRef::activeSelf() const {
  auto* o = get();
  return o && o->activeSelf();
}
bool ObjectRef::active() const {
  auto* o = get();
  return o && o->active();
}
void ObjectRef::setActive(bool on) const {
  if (auto* o = get()) o->setActive(on);
}
std::string ObjectRef::name() const {
  auto* o = get();
  return o ? o->name() : std::string();
}
std::string ObjectRef::tag() const {
  auto* o = get();
  return o ? o->tag() : std::string();
}
void ObjectRef::destroy() const {
  if (auto* o = get()) o->destroy();
}

// ---- Component

ObjectRef Component::objectRef() const { return object_->ref(); }
// Needs object_, which attach() sets only after the component is constructed, so a component's
// constructor cannot call this or startRoutine().
Engine& Component::engine() const { return object_->engine(); }
void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

// ---- Object

void Object::setLayer(int layer) {
  layer_ = layer;
  engine_->activeChanged(*this, active());  // physics re-reads the filter
}

// Reads the parent's flag, so it must run from the top down. Where the flag stays the same the
// walk stops, as nothing below can change either.
void Object::refreshActive() {
  Object* p = parent();
  bool now = activeSelf_ && (!p || p->activeInScene_);
  if (now == activeInScene_) return;
  activeInScene_ = now;
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id)) c->refreshActive();
}

// Under an inactive parent only activeSelf_ changes and the engine is not told. Otherwise it is
// told once, for this object, when the flags below are already up to date.
void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = active();
  activeSelf_ = on;
  refreshActive();
  if (was != active()) engine_->activeChanged(*this, was);
}

Object* Object::parent() const { return parent_.empty() ? nullptr : engine_->get(parent_); }

// Looks at direct children only; with duplicate names the first in child order wins.
Object* Object::child(const std::string& name) const {
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id); c && c->name_ == name) return c;
  return nullptr;
}

void Object::setParent(Object* newParent) {
  // Under itself or one of its own children the tree would close on itself.
  for (Object* p = newParent; p; p = p->parent())
    if (p == this) return;
  if (newParent == parent()) return;
  // Read before the link changes, because world values are computed through the parent. The local
  // scale is left alone, so the world scale follows the new parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  bool was = active();
  if (Object* old = parent()) std::erase(old->children_, id_);
  parent_ = newParent ? newParent->id_ : ObjectId{};
  if (newParent) newParent->children_.push_back(id_);
  refreshActive();
  forgetWorldPlacement();
  engine_->parentChanged(*this);
  setPosition(worldPos);
  setRotation(worldRot);
  // Comes last, so the engine sees the object at its final place under the new parent.
  if (was != active()) engine_->activeChanged(*this, was);
}

std::string Object::path() const {
  Object* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

// Walks the whole subtree even where the cache is already dropped, since every version number
// below must still go up.
void Object::touchPlacement() {
  ++placementVersion_;
  worldKnown_ = false;
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id)) c->touchPlacement();
}

void Object::setLocalPosition(Vec3 p) {
  noteStepMove();
  localPosition_ = p;
  touchPlacement();
}

void Object::setLocalRotation(float d) {
  noteStepMove();
  localRotation_ = d;
  touchPlacement();
}

void Object::setLocalScale(Vec2 s) {
  localScale_ = s;
  touchPlacement();
}

// Unlike touchPlacement(), leaves the version numbers as they are.
void Object::forgetWorldPlacement() {
  worldKnown_ = false;
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id)) c->forgetWorldPlacement();
}

// Example: parent at (10, 0), turned 90 degrees, scale 2; local (3, 0) is scaled to (6, 0), turned
// to (0, 6) and lands at (10, 6). z is only added, and the rotation sum is not wrapped.
void Object::computeWorldPlacement() const {
  Object* p = parent();
  if (!p) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    Vec3 pp = p->position();
    Vec2 s = p->scale();
    float pr = p->rotation();
    Vec2 offset = Rotate({localPosition_.x * s.x, localPosition_.y * s.y}, pr);
    worldPosition_ = {pp.x + offset.x, pp.y + offset.y, pp.z + localPosition_.z};
    worldRotation_ = pr + localRotation_;
    worldScale_ = {s.x * localScale_.x, s.y * localScale_.y};
  }
  worldKnown_ = true;
}

Vec3 Object::position() const {
  if (!worldKnown_) computeWorldPlacement();
  return worldPosition_;
}

// Undoes computeWorldPlacement() in reverse order: (10, 6) less (10, 0) is (0, 6), turned back to
// (6, 0), divided by 2 to (3, 0). An axis with scale 0 gives 0 instead of a division by zero.
Vec3 Object::localPositionFor(Vec3 world) const {
  Object* p = parent();
  if (!p) return world;
  Vec3 pp = p->position();
  Vec2 s = p->scale();
  Vec2 local = Rotate(world.xy() - pp.xy(), -p->rotation());
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, world.z - pp.z};
}

float Object::localRotationFor(float worldDegrees) const {
  Object* p = parent();
  return p ? worldDegrees - p->rotation() : worldDegrees;
}

void Object::setPosition(Vec3 world) { setLocalPosition(localPositionFor(world)); }

float Object::rotation() const {
  if (!worldKnown_) computeWorldPlacement();
  return worldRotation_;
}

void Object::setRotation(float worldDegrees) { setLocalRotation(localRotationFor(worldDegrees)); }

Vec2 Object::scale() const {
  if (!worldKnown_) computeWorldPlacement();
  return worldScale_;
}

void Object::setPlacementFromPhysics(Vec3 world, float worldDegrees) {
  // Both at once: the children hear of it in one pass, not two.
  noteStepMove();
  localPosition_ = localPositionFor(world);
  localRotation_ = localRotationFor(worldDegrees);
  touchPlacement();
}

// Must run before the placement is written. Only the first move in a step counts: going 0 to 1 to
// 3 keeps 0 as the start.
void Object::noteStepMove() {
  const int step = engine_->runningStep();
  if (step != 0 && motion_.step != step) rememberPlaceBeforeStep(step);
}

// A child that already moved in this step keeps its earlier start, but its own children are still
// visited.
void Object::rememberPlaceBeforeStep(int step) {
  if (motion_.step != step) {
    motion_ = {step, position(), {}, rotation(), 0};
    engine_->movedInStep(*this);
  }
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id)) c->rememberPlaceBeforeStep(step);
}

void Object::forgetStepMotion() {
  const int step = engine_->runningStep();
  if (step == 0) {
    motion_.step = 0;
  } else {
    // Still moved by the rest of this step (a body flies on), from where it now is.
    if (motion_.step != step) engine_->movedInStep(*this);
    // The motion starts afresh here: after a jump to 100, a body carried on to 101 is drawn
    // passing over that last 1 only.
    motion_ = {step, position(), {}, rotation(), 0};
  }
  for (ObjectId id : children_)
    if (Object* c = engine_->get(id)) c->forgetStepMotion();
}

// The order matters: forgetStepMotion() takes the place it finds as the new start.
void Object::jumpTo(Vec3 world) {
  setPosition(world);
  forgetStepMotion();
}

// An object the latest step did not move carries an older step number and holds nothing back.
float Object::stepShare() const {
  if (motion_.step == 0 || motion_.step != engine_->physicsStepsRun()) return 0;
  return 1 - engine_->stepFraction();
}

// Example: a step moved it from 0 to 4 and the fraction is 0.25, so 4 - 4 * 0.75 draws it at 1.
Vec3 Object::drawnPosition() const {
  const float share = stepShare();
  if (share == 0) return position();
  // Less the part of the last step's move the frame's time has not reached;
  // a move made since the step (input, a frame hook) is shown whole.
  return position() - (motion_.after - motion_.before) * share;
}

// The wrap takes the short way round: from 350 to 10 counts as 20, not -340.
float Object::drawnRotation() const {
  const float share = stepShare();
  if (share == 0) return rotation();
  return rotation() - WrapDegrees(motion_.afterRotation - motion_.beforeRotation) * share;
}

// Matches the exact class name, whereas component<T>() also finds derived classes.
Component* Object::componentByClass(const std::string& className) const {
  for (auto& c : components_)
    if (c->className() == className) return c.get();
  return nullptr;
}

Component* Object::addComponent(const std::string& className) {
  const ComponentClass* cls = Registry::Get().find(className);
  if (!cls || !cls->create) {
    Log::Write("no component class named \"" + className + "\"");
    return nullptr;
  }
  // The component keeps a pointer to the registry's name, so that entry must outlive it.
  attach(cls->create(), &cls->name, cls->hooks);
  return components_.back().get();
}

// The component is filled in and stored before the engine hears of it. c is empty after the move,
// hence components_.back().
void Object::attach(std::unique_ptr<Component> c, const std::string* className, uint8_t hooks) {
  c->object_ = this;
  c->className_ = className;
  c->hooks_ = hooks;
  hooks_ |= hooks;
  components_.push_back(std::move(c));
  engine_->componentAdded(*this, *components_.back());
}

void Object::destroy() { engine_->requestDestroy(*this); }

}  // namespace engine
