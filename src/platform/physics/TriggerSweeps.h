// Box2D sweeps fast bodies against solid shapes only: a continuous body (a
// projectile) may cross a trigger within one step and never be seen inside.
// After each step the path of every continuous body is swept against the
// triggers it crossed; a crossing without an overlap is reported as enter
// and leave in that step.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class ContactEvents;

class TriggerSweeps {
 public:
  explicit TriggerSweeps(ContactEvents& events) : events_(events) {}

  // `body` moved from (p0, a0) to where it is now during the last step.
  void sweep(const b2World& world, b2Body* body, b2Vec2 p0, float a0);

 private:
  ContactEvents& events_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
