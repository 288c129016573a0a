// Collects every fixture whose box overlaps a Box2D area query, and the
// collider a fixture of the world belongs to.
#pragma once

#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider;

inline Collider& ColliderOf(b2Fixture* f) { return *reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Appends to `out` the fixtures b2World::QueryAABB would report for `area`,
// in its order, asking the broad phase directly (no virtual call per fixture).
inline void CollectFixtures(const b2World& world, const b2AABB& area, std::vector<b2Fixture*>& out) {
  struct Collector {
    const b2BroadPhase& broadPhase;
    std::vector<b2Fixture*>& out;
    bool QueryCallback(int32 proxyId) {
      out.push_back(static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId))->fixture);
      return true;
    }
  };
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  Collector collector{broadPhase, out};
  broadPhase.Query(&collector, area);
}

}  // namespace engine
