// Trigger overlaps between bodies Box2D never pairs: static and kinematic
// ones (a static explosion area switched on over a static crate, a cart moved
// by code into a static end marker). Only fixtures whose body moved or changed
// are tested again, so resting scenery costs nothing.
#pragma once

#include <box2d/box2d.h>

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
  void clear() { pairs_.clear(); }

 private:
  struct Pair {
    b2Fixture* a;
    b2Fixture* b;
  };

  static bool Overlap(b2Fixture* f, b2Fixture* g);

  ContactEvents& events_;
  std::vector<Pair> pairs_;  // insertion order, for a stable event order
  std::vector<b2Fixture*> candidates_;
  std::vector<b2Fixture*> found_;
};

}  // namespace engine
