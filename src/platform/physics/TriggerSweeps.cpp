#include "platform/physics/TriggerSweeps.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include "platform/physics/BroadPhaseBoxes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/FixtureCollector.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

namespace {

b2Sweep Still(const b2Body* b) {
  b2Sweep s;
  s.localCenter = b->GetLocalCenter();
  s.c0 = s.c = b->GetWorldCenter();
  s.a0 = s.a = b->GetAngle();
  s.alpha0 = 0;
  return s;
}

}  // namespace

void TriggerSweeps::add(b2Body* body, b2Vec2 p0, float a0) {
  b2Transform from(p0, b2Rot(a0));
  const b2Transform& to = body->GetTransform();
  b2Sweep path;
  path.localCenter = body->GetLocalCenter();
  path.c0 = b2Mul(from, path.localCenter);
  path.c = body->GetWorldCenter();
  path.a0 = a0;
  path.a = body->GetAngle();
  path.alpha0 = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB start, end, swept;
    f->GetShape()->ComputeAABB(&start, from, 0);
    f->GetShape()->ComputeAABB(&end, to, 0);
    swept.Combine(start, end);
    paths_.push_back({f, path, swept});
  }
}

void TriggerSweeps::run(const b2World& world) {
  if (paths_.empty()) return;
  // Only triggers near some path matter; a path that is not a box (not
  // finite) may meet any of them, and so does the box around everything.
  b2AABB all = paths_.front().box;
  bool finite = true;
  for (const Path& p : paths_) {
    all.Combine(p.box);
    finite = finite && p.box.IsValid();
  }
  if (!finite) {
    all.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
    all.upperBound.Set(b2_maxFloat, b2_maxFloat);
  }
  collectTriggers(world, all);
  for (const Path& p : paths_) sweep(world, p);
  paths_.clear();
}

void TriggerSweeps::collectTriggers(const b2World& world, const b2AABB& area) {
  triggers_.clear();
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor())
        ForEachBroadPhaseBox(world, *f, [&](const b2AABB& box) {
          if (b2TestOverlap(box, area)) triggers_.push_back({box, const_cast<b2Fixture*>(f), b, f->GetFilterData()});
        });
}

// Whether the area query of a solid `f` would bring up a trigger that it
// does not overlap: the only kind the sweep below goes on to test.
bool TriggerSweeps::mayCross(b2Fixture* f, const b2AABB& area) const {
  const b2Body* body = f->GetBody();
  const b2Filter& filter = f->GetFilterData();
  for (const TriggerBox& t : triggers_)
    if (t.body != body && b2TestOverlap(t.box, area) && PhysicsLayers::Pass(filter, t.filter) &&
        !events_.overlapping(ColliderOf(f), ColliderOf(t.fixture)))
      return true;
  return false;
}

void TriggerSweeps::sweep(const b2World& world, const Path& p) {
  b2Fixture* f = p.fixture;
  if (!f->IsSensor() && !mayCross(f, p.box)) return;
  b2Body* body = f->GetBody();
  const b2Transform& to = body->GetTransform();
  const b2Sweep& path = p.sweep;
  candidates_.clear();
  CollectFixtures(world, p.box, candidates_);
  for (b2Fixture* g : candidates_) {
    if (g->GetBody() == body || (!f->IsSensor() && !g->IsSensor())) continue;
    if (!PhysicsLayers::Pass(f->GetFilterData(), g->GetFilterData())) continue;
    Collider& a = ColliderOf(f);
    Collider& b = ColliderOf(g);
    if (events_.overlapping(a, b)) continue;  // seen inside already
    b2TOIInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(g->GetShape(), 0);
    in.sweepA = path;
    in.sweepB = Still(g->GetBody());
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    if (out.state != b2TOIOutput::e_touching && out.state != b2TOIOutput::e_overlapped) continue;
    // It touched on the way. Inside at the end, or only just arriving, Box2D
    // reports it in the next step; past it and going away, it passed through.
    b2DistanceInput di;
    di.proxyA = in.proxyA;
    di.proxyB = in.proxyB;
    di.transformA = to;
    di.transformB = g->GetBody()->GetTransform();
    di.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput gap;
    b2Distance(&gap, &cache, &di);
    if (gap.distance <= 10.0f * b2_epsilon) continue;
    if (b2Dot(gap.pointB - gap.pointA, path.c - path.c0) > 0) continue;
    events_.passThrough(a, b);
  }
}

}  // namespace engine
