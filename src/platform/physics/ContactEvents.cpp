/*
 * Turns Box2D's begin and end callbacks into queued enter, stay, leave and contact events, then
 * calls the matching component hooks. Callbacks only update the pair records and append to the
 * queue; delivery walks it later, looks both colliders up again and serves each side in turn.
 * Handlers may destroy objects, add components, queue more events or clear everything, so the
 * delivery loops hold indices and ids and compare a clear counter. A step has to be begun before
 * its events are collected, because stays and pass-throughs depend on the step number and the list
 * of parted pairs.
 */
#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace engine {

namespace {

Collider* FromFixture(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// The two colliders a Box2D contact pairs (null for a fixture not ours), and
// whether it is a trigger overlap rather than a touch.
struct Pairing {
  Collider* a;
  Collider* b;
  bool trigger;
};

Pairing PairingOf(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  return {FromFixture(fa), FromFixture(fb), fa->IsSensor() || fb->IsSensor()};
}

// Where the pair `key` is, or would go, in pairs sorted by key.
template <class Pairs> auto PlaceOf(Pairs& pairs, uint64_t key) {
  return std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& o, uint64_t k) { return o.key < k; });
}

}  // namespace

ContactEvents::Side ContactEvents::SideOf(const Collider& c) {
  return {c.object().id(), c.id_, const_cast<Collider*>(&c)};
}

// The same for either argument order: ids 7 and 3 both give 3 in the upper half and 7 in the
// lower. Sorting by key therefore sorts by lower id, then higher.
uint64_t ContactEvents::Key(const Collider& a, const Collider& b) {
  uint32_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

void ContactEvents::BeginContact(b2Contact* contact) {
  auto [a, b, trigger] = PairingOf(contact);
  if (!a || !b) return;
  if (trigger) {
    addOverlap(*a, *b);
    return;
  }
  // Colliders split into pieces touch once, however many pieces meet.
  bool pieces = a->fixtures_.size() > 1 || b->fixtures_.size() > 1;
  // Counts touching pieces: when two pieces of one polygon land, the count goes 1, 2 and only the
  // first makes an event.
  if (pieces && ++touches_[Key(*a, *b)] != 1) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  ContactData d;
  d.normal = {wm.normal.x, wm.normal.y};
  d.count = std::min(contact->GetManifold()->pointCount, 2);
  for (int i = 0; i < d.count; ++i) d.points[i] = {wm.points[i].x, wm.points[i].y};
  contacts_.push_back(d);
  // The event stores an index, because contacts_ may reallocate as it grows.
  queue_.push_back({Kind::Contact, SideOf(*a), SideOf(*b), static_cast<uint32_t>(contacts_.size() - 1)});
}

void ContactEvents::EndContact(b2Contact* contact) {
  auto [a, b, trigger] = PairingOf(contact);
  if (!a || !b) return;
  if (trigger) {
    removeOverlap(*a, *b);
    return;
  }
  if (a->fixtures_.size() <= 1 && b->fixtures_.size() <= 1) return;
  auto it = touches_.find(Key(*a, *b));
  // Erased at zero, so the pair's next touch counts from 1 and is reported again.
  if (it != touches_.end() && --it->second <= 0) touches_.erase(it);
}

void ContactEvents::addOverlap(const Collider& a, const Collider& b) {
  uint64_t key = Key(a, b);
  auto it = PlaceOf(overlaps_, key);
  if (it != overlaps_.end() && it->key == key) {
    ++it->count;
    return;
  }
  const Collider& lo = a.id_ < b.id_ ? a : b;
  const Collider& hi = a.id_ < b.id_ ? b : a;
  // Records the current step as the start, which keeps queueStays from adding a stay in the step
  // of the enter.
  const Overlap& o = *overlaps_.insert(it, {key, SideOf(lo), SideOf(hi), 1, step_});
  queue_.push_back({Kind::Enter, o.low, o.high});
}

void ContactEvents::removeOverlap(const Collider& a, const Collider& b) {
  uint64_t key = Key(a, b);
  auto it = PlaceOf(overlaps_, key);
  // Only the last overlapping fixture pair to part ends the overlap; an unknown pair is ignored.
  if (it == overlaps_.end() || it->key != key || --it->count > 0) return;
  queue_.push_back({Kind::Leave, it->low, it->high});
  // Keeps overlapping() true for the rest of the step, so passThrough does not report this pair a
  // second time.
  parted_.push_back(key);
  overlaps_.erase(it);
}

bool ContactEvents::overlapping(const Collider& a, const Collider& b) const {
  uint64_t key = Key(a, b);
  auto it = PlaceOf(overlaps_, key);
  return (it != overlaps_.end() && it->key == key) || std::find(parted_.begin(), parted_.end(), key) != parted_.end();
}

void ContactEvents::passThrough(const Collider& a, const Collider& b) {
  if (overlapping(a, b)) return;
  const Collider& lo = a.id_ < b.id_ ? a : b;
  const Collider& hi = a.id_ < b.id_ ? b : a;
  queue_.push_back({Kind::Enter, SideOf(lo), SideOf(hi)});
  queue_.push_back({Kind::Leave, SideOf(lo), SideOf(hi)});
  parted_.push_back(Key(a, b));
}

void ContactEvents::queueStays() {
  // Most pairs have no one listening to their stays: those wait aside, in
  // case someone starts to listen while the queue is delivered.
  quietAt_ = listenerGeneration();
  quiet_.clear();
  for (Overlap& o : overlaps_) {
    if (o.since == step_) continue;
    Event stay{Kind::Stay, o.low, o.high};
    // The queue's present size marks where this stay would have stood among the events.
    if (unheard(o, quietAt_)) quiet_.push_back({stay, queue_.size()});
    else queue_.push_back(stay);
  }
}

void ContactEvents::requeueQuietStays(size_t next) {
  size_t inserted = 0;
  // Each insertion shifts the later places by one: stays meant for 3 and 5 go in at 3 and 6. This
  // relies on quiet_ being in rising order of `before`.
  for (const QuietStay& q : quiet_)
    if (q.before >= next) queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(q.before + inserted++), q.event);
  quiet_.clear();
}

uint64_t ContactEvents::listenerGeneration() const { return engine_.componentsAdded() + listenerChanges_; }

bool ContactEvents::unheard(Overlap& o, uint64_t generation) const {
  if (o.unheardAt == generation) return true;
  Collider* a = resolve(o.low);
  Collider* b = resolve(o.high);
  // A pair with a side that no longer resolves is not marked unheard; its stay is queued and
  // dispatch drops it.
  o.unheardAt = a && b && !heard(*a) && !heard(*b) ? generation : kUnknown;
  return o.unheardAt == generation;
}

void ContactEvents::clear() {
  overlaps_.clear();
  touches_.clear();
  parted_.clear();
  queue_.clear();
  quiet_.clear();
  contacts_.clear();
  // Tells a delivery in progress that its queue is gone, so its loops end.
  ++clears_;
}

Collider* ContactEvents::resolve(const Side& s) const {
  // The object is looked up first, since the pointer may only be followed while its object lives.
  if (!engine_.get(s.object)) return nullptr;
  return s.pointer->id_ == s.collider ? s.pointer : nullptr;
}

bool ContactEvents::heard(const Collider& c) {
  if (c.object().hasHook(kTriggerStayHook)) return true;
  return c.attached_ && c.attached_->object().hasHook(kTriggerStayHook);
}

bool ContactEvents::receives(const Object& o) const {
  if (!o.active()) return false;
  if (dying_) {
    if (&o == dying_) return false;
    // Walks up the parents, so children of an object about to be destroyed receive nothing either.
    for (const Object* p = &o; p; p = p->parent())
      if (p->destroyRequested()) return false;
  }
  return true;
}

void ContactEvents::deliver(const Object* dying) {
  if (delivering_) return;  // the running delivery picks up what was added
  delivering_ = true;
  dying_ = dying;
  uint64_t clears = clears_;
  // The size is read again on each pass, so events queued by handlers go out in this same run.
  for (size_t i = 0; i < queue_.size() && clears == clears_; ++i) {
    dispatch(queue_[i]);
    if (!quiet_.empty() && listenerGeneration() != quietAt_) requeueQuietStays(i + 1);
  }
  queue_.clear();
  quiet_.clear();
  contacts_.clear();
  dying_ = nullptr;
  delivering_ = false;
}

void ContactEvents::dispatch(const Event& event) {
  Event e = event;  // the queue may grow while handlers run
  ContactData data;
  // Copied, because handlers may add to contacts_ or clear it.
  if (e.kind == Kind::Contact) data = contacts_[e.contact];
  const ContactData* d = e.kind == Kind::Contact ? &data : nullptr;
  Collider* a = resolve(e.a);
  Collider* b = resolve(e.b);
  if (!a || !b) return;
  if (e.kind == Kind::Stay && !heard(*a) && !heard(*b)) return;  // most are kept aside before this
  // The world normal points from a toward b; each side sees it pointing at itself.
  toSide(e.kind, *a, *b, d, -1.0f);
  // Handlers on the first side may have destroyed either object, so both are resolved again.
  a = resolve(e.a);
  b = resolve(e.b);
  if (!a || !b) return;
  toSide(e.kind, *b, *a, d, 1.0f);
}

void ContactEvents::toSide(Kind kind, Collider& self, Collider& other, const ContactData* data, float sign) {
  // The collider's own object, and the object of the rigid body it moves with.
  ObjectId recipients[2] = {self.object().id(), {}};
  // The body's object is added only when it differs from the collider's own; otherwise its hooks
  // would run twice.
  if (self.attached_ && &self.attached_->object() != &self.object())
    recipients[1] = self.attached_->object().id();

  // One shared object is enough, because deliver refuses to run inside itself.
  Contact& contact = contact_;
  if (kind == Kind::Contact) {
    Object& otherObject = other.attached_ ? other.attached_->object() : other.object();
    contact.other = otherObject.ref();
    contact.otherCollider = &other;
    contact.points.clear();
    // With a normal of (0, 1), a receives (0, -1) and b receives (0, 1).
    for (int i = 0; i < data->count; ++i) contact.points.push_back({data->points[i], data->normal * sign});
  }
  // Only components that override the hook are called: the others' hooks are empty.
  const Hook hook = kind == Kind::Enter ? kTriggerEnterHook
                    : kind == Kind::Stay ? kTriggerStayHook
                    : kind == Kind::Leave ? kTriggerLeaveHook
                                          : kContactHook;
  uint64_t clears = clears_;
  for (ObjectId id : recipients) {
    if (id.empty()) continue;
    for (size_t i = 0; clears == clears_; ++i) {
      // Looked up again for each component: the previous handler may have destroyed or deactivated
      // the object, or changed its component list.
      Object* o = engine_.get(id);
      if (!o || !receives(*o) || i >= o->components().size() || !o->hasHook(hook)) break;
      Component& c = *o->components()[i];
      if (!(c.hooks() & hook)) continue;
      switch (kind) {
        case Kind::Enter: c.triggerEnter(other); break;
        case Kind::Stay: c.triggerStay(other); break;
        case Kind::Leave: c.triggerLeave(other); break;
        case Kind::Contact: c.contactBegin(contact); break;
      }
    }
  }
}

}  // namespace engine
