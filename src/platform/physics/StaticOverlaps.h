// Trigger overlaps between bodies Box2D never pairs: static and kinematic
// ones (a static explosion area switched on over a static crate, a cart moved
// by code into a static end marker). Only fixtures whose body moved or changed
// are tested again, so resting scenery costs nothing.
#pragma once

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

namespace engine {

class ContactEvents;

class StaticOverlaps {
 public:
  explicit StaticOverlaps(ContactEvents& events) : events_(events) {}

  // Tests `f` (on a static or kinematic body) against the fixtures it may touch.
  void refresh(const b2World& world, b2Fixture* f);
  // `f` is about to be destroyed, or its body turns dynamic.
  void drop(b2Fixture* f);
  void clear() { partners_.clear(); }

 private:
  static bool Overlap(b2Fixture* f, b2Fixture* g);
  void unpair(b2Fixture* f, b2Fixture* g);  // from g's list; f's is the caller's

  ContactEvents& events_;
  // The fixtures each fixture overlaps, in the order the pairs were found,
  // for a stable event order.
  std::unordered_map<b2Fixture*, std::vector<b2Fixture*>> partners_;
  std::vector<b2Fixture*> candidates_;
  std::vector<b2Fixture*> ended_;
  std::vector<b2Fixture*> found_;
};

}  // namespace engine
