/*
 * Finds trigger overlaps for one fixture at a time and reports only the changes to ContactEvents.
 * A refresh compares what the fixture overlaps now with the partners recorded for it: lost pairs
 * are removed, new ones added, lasting ones left alone. Each pair is recorded under both fixtures,
 * so either can be refreshed or dropped. The table holds bare pointers, so a fixture must be
 * dropped while it still exists.
 */
#include "platform/physics/StaticOverlaps.h"

#include "platform/physics/FixtureCollector.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PlainOverlap.h"

namespace engine {

namespace {

bool IsAncestorOrSelf(const Object* ancestor, const Object* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

bool StaticOverlaps::Overlap(b2Fixture* f, b2Fixture* g) {
  b2Body* bf = f->GetBody();
  b2Body* bg = g->GetBody();
  if (g == f || bg == bf || bg->GetType() == b2_dynamicBody || !bg->IsEnabled()) return false;
  if (!f->IsSensor() && !g->IsSensor()) return false;
  if (!PhysicsLayers::Pass(f->GetFilterData(), g->GetFilterData())) return false;
  // One resting hierarchy (a crate and its own explosion area) does not trigger itself.
  const Object& of = ColliderOf(f).object();
  const Object& og = ColliderOf(g).object();
  // Only a direct line of parents is exempt; two siblings under one parent can still trigger each
  // other.
  if (IsAncestorOrSelf(&of, &og) || IsAncestorOrSelf(&og, &of)) return false;
  return PlainlyOverlapping(*f->GetShape(), bf->GetTransform(), *g->GetShape(), bg->GetTransform()) ||
         b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bf->GetTransform(), bg->GetTransform());
}

void StaticOverlaps::refresh(const b2World& world, b2Fixture* f) {
  // A disabled body's fixtures have no broad-phase proxies, so GetAABB would have no box to give.
  if (!f->GetBody()->IsEnabled()) return;
  candidates_.clear();
  found_.clear();
  for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) CollectFixtures(world, f->GetAABB(i), candidates_);
  for (b2Fixture* g : candidates_)
    if (std::find(found_.begin(), found_.end(), g) == found_.end() && Overlap(f, g)) found_.push_back(g);

  // Pairs that still overlap stay; the others end, in the order they were found.
  if (auto it = partners_.find(f); it != partners_.end()) {
    std::vector<b2Fixture*>& ended = ended_;
    ended.clear();
    // With partners {A, B} and found {B, C}, B stays and leaves found_, A goes to ended, and C
    // remains in found_ as the one new pair.
    std::erase_if(it->second, [&](b2Fixture* other) {
      auto still = std::find(found_.begin(), found_.end(), other);
      if (still != found_.end()) {
        found_.erase(still);  // already paired
        return false;
      }
      ended.push_back(other);
      return true;
    });
    if (it->second.empty()) partners_.erase(it);
    for (b2Fixture* other : ended) {
      unpair(f, other);
      events_.removeOverlap(ColliderOf(f), ColliderOf(other));
    }
  }
  for (b2Fixture* g : found_) {
    partners_[f].push_back(g);
    partners_[g].push_back(f);
    events_.addOverlap(ColliderOf(f), ColliderOf(g));
  }
}

void StaticOverlaps::unpair(b2Fixture* f, b2Fixture* g) {
  auto it = partners_.find(g);
  if (it == partners_.end()) return;
  std::erase(it->second, f);
  if (it->second.empty()) partners_.erase(it);
}

void StaticOverlaps::drop(b2Fixture* f) {
  auto it = partners_.find(f);
  if (it == partners_.end()) return;
  // Moved out first, because erasing the entry destroys its list.
  std::vector<b2Fixture*> others = std::move(it->second);
  partners_.erase(it);
  for (b2Fixture* other : others) {
    unpair(f, other);
    events_.removeOverlap(ColliderOf(f), ColliderOf(other));
  }
}

}  // namespace engine
