#include "platform/physics/TriggerSweeps.h"

#include <cmath>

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

// The box around everything: where a path that is not finite may go.
b2AABB Everywhere() {
  b2AABB box;
  box.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
  box.upperBound.Set(b2_maxFloat, b2_maxFloat);
  return box;
}

// How far from its body's origin any point of the shape (with its rounded
// skin) may lie, with a little more for rounding; infinite for other shapes.
float Reach(const b2Shape& s) {
  constexpr float kSlack = 1e-3f;
  float farthest = 0;
  if (s.GetType() == b2Shape::e_polygon) {
    const auto& p = static_cast<const b2PolygonShape&>(s);
    for (int32 i = 0; i < p.m_count; ++i) farthest = b2Max(farthest, p.m_vertices[i].LengthSquared());
  } else if (s.GetType() == b2Shape::e_circle) {
    farthest = static_cast<const b2CircleShape&>(s).m_p.LengthSquared();
  } else {
    return b2_maxFloat;
  }
  return std::sqrt(farthest) + s.m_radius + kSlack;
}

}  // namespace

void TriggerSweeps::add(b2Body* body, b2Vec2 p0, float a0) {
  const b2Vec2& p1 = body->GetPosition();
  bool finite = p0.IsValid() && p1.IsValid() && std::isfinite(a0) && std::isfinite(body->GetAngle());
  b2Vec2 low = b2Min(p0, p1), high = b2Max(p0, p1);
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    // At the start and at the end of the step the fixture lies within its
    // reach of the body's origin (at p0, at p1): this box holds the box
    // around the fixture's start and end that the sweep looks in.
    float r = finite ? Reach(*f->GetShape()) : b2_maxFloat;
    b2AABB reach = Everywhere();
    if (r < b2_maxFloat) {
      reach.lowerBound = low - b2Vec2(r, r);
      reach.upperBound = high + b2Vec2(r, r);
    }
    paths_.push_back({f, p0, a0, reach});
  }
}

void TriggerSweeps::run(const b2World& world) {
  if (paths_.empty()) return;
  // Only triggers within reach of some path matter.
  b2AABB all = paths_.front().reach;
  for (const Path& p : paths_) all.Combine(p.reach);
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
  bool solid = !f->IsSensor();
  if (solid && !mayCross(f, p.reach)) return;  // and so none near the box below, which lies within
  b2Body* body = f->GetBody();
  b2Transform from(p.p0, b2Rot(p.a0));
  const b2Transform& to = body->GetTransform();
  b2Sweep path;
  path.localCenter = body->GetLocalCenter();
  path.c0 = b2Mul(from, path.localCenter);
  path.c = body->GetWorldCenter();
  path.a0 = p.a0;
  path.a = body->GetAngle();
  path.alpha0 = 0;
  b2AABB start, end, swept;
  f->GetShape()->ComputeAABB(&start, from, 0);
  f->GetShape()->ComputeAABB(&end, to, 0);
  swept.Combine(start, end);
  if (solid && !mayCross(f, swept)) return;
  candidates_.clear();
  CollectFixtures(world, swept, candidates_);
  for (b2Fixture* g : candidates_) {
    if (g->GetBody() == body || (solid && !g->IsSensor())) continue;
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
