#include "platform/physics/TriggerSweeps.h"

#include "platform/physics/FixtureCollector.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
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

void TriggerSweeps::sweep(const b2World& world, b2Body* body, b2Vec2 p0, float a0) {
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
    candidates_.clear();
    FixtureCollector query(candidates_);
    world.QueryAABB(&query, swept);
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
}

}  // namespace engine
