/*
 * Finds where a body sliding straight toward a target would stop. For each solid fixture it
 * gathers the fixtures near the whole path, asks Box2D for the time of impact with each candidate,
 * and keeps the earliest meeting over all pairs. A distance query on that pair then corrects the
 * place to resting distance. The body itself is not moved.
 */
#include "platform/physics/BodySweep.h"

#include <algorithm>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include "platform/physics/FixtureCollector.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

namespace {

// b2Sweep follows the centre of mass, not the body's origin, so both ends are shifted by the
// turned local centre.
b2Sweep Translation(const b2Body& b, b2Vec2 from, b2Vec2 to) {
  b2Sweep s;
  s.localCenter = b.GetLocalCenter();
  const b2Rot turn(b.GetAngle());
  s.c0 = from + b2Mul(turn, s.localCenter);
  s.c = to + b2Mul(turn, s.localCenter);
  s.a0 = s.a = b.GetAngle();
  s.alpha0 = 0;
  return s;
}

b2Sweep Still(const b2Body& b) { return Translation(b, b.GetPosition(), b.GetPosition()); }

struct Hit {
  float t = 1;  // share of the way
  const b2Fixture* mine = nullptr;
  const b2Fixture* other = nullptr;
};

}  // namespace

b2Vec2 FarthestFreePlace(const b2World& world, const b2Body& body, b2Vec2 to) {
  const b2Vec2 from = body.GetPosition();
  const b2Vec2 way = to - from;
  const float length = way.Length();
  // A NaN target makes a NaN length, which the first comparison lets through; IsValid stops it.
  if (length <= b2_epsilon || !to.IsValid()) return from;
  const b2Transform start = body.GetTransform();
  const b2Transform end(to, start.q);
  const b2Sweep sweep = Translation(body, from, to);
  Hit first;
  std::vector<b2Fixture*> near;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2AABB a, b, swept;
    f->GetShape()->ComputeAABB(&a, start, 0);
    f->GetShape()->ComputeAABB(&b, end, 0);
    swept.Combine(a, b);
    near.clear();
    CollectFixtures(world, swept, near);
    for (const b2Fixture* g : near) {
      if (g->GetBody() == &body || g->IsSensor()) continue;
      if (!PhysicsLayers::Pass(f->GetFilterData(), g->GetFilterData())) continue;
      b2TOIInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(g->GetShape(), 0);
      in.sweepA = sweep;
      in.sweepB = Still(*g->GetBody());
      in.tMax = 1;
      b2TOIOutput out;
      b2TimeOfImpact(&out, &in);
      // Shapes whose cores overlap at the start give t = 0, so the body stays where it is.
      const bool meets = out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_overlapped;
      if (meets && out.t < first.t) first = {out.t, f, g};
    }
  }
  if (!first.mine) return to;
  // The sweep stops a little inside the shapes' rounded skins; back off along
  // the way to where the solver would leave it resting.
  const b2Vec2 direction = (1.0f / length) * way;
  b2Vec2 place = from + first.t * way;
  b2DistanceInput di;
  di.proxyA.Set(first.mine->GetShape(), 0);
  di.proxyB.Set(first.other->GetShape(), 0);
  di.transformA = b2Transform(place, start.q);
  di.transformB = first.other->GetBody()->GetTransform();
  di.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput gap;
  b2Distance(&gap, &cache, &di);
  // Polygon skins are two slops each, so two polygons rest with their cores 2 + 2 - 1 = 3 slops
  // apart.
  const float rest = di.proxyA.m_radius + di.proxyB.m_radius - b2_linearSlop;
  b2Vec2 apart = gap.pointA - gap.pointB;  // from the other shape toward this one
  if (gap.distance < rest && apart.Normalize() > b2_epsilon) {
    const float opening = -b2Dot(direction, apart);  // how much backing off widens the gap
    // On a slanted approach the gap opens more slowly than the body moves: 0.01 missing at an
    // opening of 0.5 takes 0.02 of backing off. Near-grazing paths are left alone, since the
    // division would grow huge, and the body never backs past its start.
    if (opening > 0.1f) place -= std::min((rest - gap.distance) / opening, first.t * length) * direction;
  }
  return place;
}

}  // namespace engine
