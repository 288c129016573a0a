// Box2D sweeps fast bodies against solid shapes only: a continuous body (a
// projectile) may cross a trigger within one step and never be seen inside.
// After each step the path of every continuous body is swept against the
// triggers it crossed; a crossing without an overlap is reported as enter
// and leave in that step. A solid body is swept only when some trigger it
// does not overlap lies in the box around its path, which is rarely so; a
// rougher box, quicker to find, rules out most steps before that one.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class ContactEvents;

class TriggerSweeps {
 public:
  explicit TriggerSweeps(ContactEvents& events) : events_(events) {}

  // `body` moved from (p0, a0) to where it is now during the last step; it is swept by run().
  void add(b2Body* body, b2Vec2 p0, float a0);
  // Sweeps what was added since the last run, in that order.
  void run(const b2World& world);

 private:
  struct Path {  // of one fixture through the step
    b2Fixture* fixture;
    b2Vec2 p0;     // where its body started the step
    float a0;
    b2AABB reach;  // a box the fixture keeps within all through the step
  };
  // A broad-phase box of a trigger, with what decides whether a fixture may cross it.
  struct TriggerBox {
    b2AABB box;
    b2Fixture* fixture;
    const b2Body* body;
    b2Filter filter;
  };
  // The triggers whose broad-phase boxes reach into `area`.
  void collectTriggers(const b2World& world, const b2AABB& area);
  bool mayCross(b2Fixture* f, const b2AABB& area) const;
  void sweep(const b2World& world, const Path& path);

  ContactEvents& events_;
  std::vector<Path> paths_;
  std::vector<TriggerBox> triggers_;
  std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
