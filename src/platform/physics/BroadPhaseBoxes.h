// The boxes Box2D's broad phase keeps for a fixture, one per child shape:
// the enlarged boxes its area queries test, which the fixture does not show.
#pragma once

#include <box2d/box2d.h>

namespace engine {

namespace detail {
// A fixture's proxies are protected; a class derived from it may still name them.
struct FixtureProxies : b2Fixture {
  static constexpr b2FixtureProxy* b2Fixture::*kProxies = &FixtureProxies::m_proxies;
  static constexpr int32 b2Fixture::*kCount = &FixtureProxies::m_proxyCount;
};
}  // namespace detail

// Calls `visit` with each broad-phase box of `f` (none while its body is disabled).
template <class Visit> void ForEachBroadPhaseBox(const b2World& world, const b2Fixture& f, Visit&& visit) {
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  const b2FixtureProxy* proxies = f.*detail::FixtureProxies::kProxies;
  for (int32 i = 0, n = f.*detail::FixtureProxies::kCount; i < n; ++i) visit(broadPhase.GetFatAABB(proxies[i].proxyId));
}

}  // namespace engine
