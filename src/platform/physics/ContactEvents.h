// Trigger and contact events: collected while Box2D steps (and when fixtures
// go away between steps), delivered afterwards in the order they were found.
// Pairs are tracked by object id and collider id, never by pointers that may
// dangle; a pair is resolved again just before each delivery.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace engine {

class Collider;
class Engine;
class Object;

class ContactEvents : public b2ContactListener {
 public:
  explicit ContactEvents(Engine& engine) : engine_(engine) {}

  // Box2D callbacks: the world is locked, so they only record.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Trigger overlaps found outside Box2D (between bodies it does not pair).
  void addOverlap(const Collider& a, const Collider& b);
  void removeOverlap(const Collider& a, const Collider& b);
  // Whether the pair overlaps now, or did at some time during this step.
  bool overlapping(const Collider& a, const Collider& b) const;
  // The pair met and parted within this step: enter and leave at once.
  void passThrough(const Collider& a, const Collider& b);

  void beginStep() {
    ++step_;
    parted_.clear();
  }
  // Who hears a stay may have changed: a collider moved to another rigid body
  // (a component added anywhere counts as well, see listenerGeneration).
  void listenersChanged() { ++listenerChanges_; }
  // A stay for every pair that already overlapped before this step.
  void queueStays();
  // Delivers what is queued. During a destruction, `dying` and every object
  // whose destruction was requested receive nothing.
  void deliver(const Object* dying = nullptr);
  // Forgets every pair and queued event (scene unload).
  void clear();

 private:
  enum class Kind : uint8_t { Enter, Stay, Leave, Contact };
  // A collider is named by its object's id and its own id. The pointer is
  // only followed once the object is known to live: a component lives as
  // long as its object.
  struct Side {
    ObjectId object;
    uint32_t collider = 0;
    Collider* pointer = nullptr;
  };
  static constexpr uint64_t kUnknown = ~uint64_t{0};
  struct Overlap {
    uint64_t key;
    Side low, high;  // by collider id
    int count = 0;   // fixture pairs that overlap (a concave polygon has several)
    uint64_t since = 0;
    // At this listener generation neither side heard stays (kUnknown: not known so).
    uint64_t unheardAt = kUnknown;
  };
  struct Event {
    Kind kind;
    Side a, b;
    uint32_t contact = 0;  // index into contacts_
  };
  // A stay no one hears, kept out of the queue; `before` is the index of the
  // event it would have come before.
  struct QuietStay {
    Event event;
    size_t before;
  };
  struct ContactData {
    Vec2 normal;  // from a toward b
    int count = 0;
    std::array<Vec2, 2> points;
  };

  static Side SideOf(const Collider& c);
  static uint64_t Key(const Collider& a, const Collider& b);
  Collider* resolve(const Side& s) const;
  void dispatch(const Event& e);
  void toSide(Kind kind, Collider& self, Collider& other, const ContactData* data, float sign);
  bool receives(const Object& o) const;
  // Whether a stay would reach a component of the collider's object or of its body's.
  static bool heard(const Collider& c);
  // Changes whenever what heard() reads may have: the components of any
  // object, or the rigid body of any collider.
  uint64_t listenerGeneration() const;
  // Whether no one hears the pair's stays, known without resolving it while
  // the listener generation stays as it was when last worked out.
  bool unheard(Overlap& o, uint64_t generation) const;
  // Someone may hear them now: the quiet stays not reached yet (those that
  // would come at `next` or later) go back into the queue where they stood.
  void requeueQuietStays(size_t next);

  Engine& engine_;
  // Sorted by key (a flat map: short, walked every step): stays go out in a stable order.
  std::vector<Overlap> overlaps_;
  std::unordered_map<uint64_t, int> touches_;  // pairs of several pieces only
  std::vector<uint64_t> parted_;  // pairs that left (or passed through) during this step
  std::vector<Event> queue_;
  std::vector<ContactData> contacts_;
  std::vector<QuietStay> quiet_;
  uint64_t quietAt_ = 0;  // the listener generation when they were put aside
  uint64_t step_ = 0;
  uint64_t clears_ = 0;
  uint64_t listenerChanges_ = 0;
  bool delivering_ = false;
  const Object* dying_ = nullptr;
  Contact contact_;  // reused for every delivery
};

}  // namespace engine
