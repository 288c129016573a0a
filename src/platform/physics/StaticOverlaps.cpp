#include "platform/physics/StaticOverlaps.h"

#include "platform/physics/FixtureCollector.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/PhysicsLayers.h"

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
  if (IsAncestorOrSelf(&of, &og) || IsAncestorOrSelf(&og, &of)) return false;
  return b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, bf->GetTransform(), bg->GetTransform());
}

void StaticOverlaps::refresh(const b2World& world, b2Fixture* f) {
  if (!f->GetBody()->IsEnabled()) return;
  candidates_.clear();
  found_.clear();
  FixtureCollector query(candidates_);
  for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&query, f->GetAABB(i));
  for (b2Fixture* g : candidates_)
    if (std::find(found_.begin(), found_.end(), g) == found_.end() && Overlap(f, g)) found_.push_back(g);

  for (size_t i = 0; i < pairs_.size();) {
    Pair p = pairs_[i];
    if (p.a != f && p.b != f) {
      ++i;
      continue;
    }
    b2Fixture* other = p.a == f ? p.b : p.a;
    auto still = std::find(found_.begin(), found_.end(), other);
    if (still != found_.end()) {
      found_.erase(still);  // already paired
      ++i;
      continue;
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    events_.removeOverlap(ColliderOf(f), ColliderOf(other));
  }
  for (b2Fixture* g : found_) {
    pairs_.push_back({f, g});
    events_.addOverlap(ColliderOf(f), ColliderOf(g));
  }
}

void StaticOverlaps::drop(b2Fixture* f) {
  for (size_t i = 0; i < pairs_.size();) {
    Pair p = pairs_[i];
    if (p.a != f && p.b != f) {
      ++i;
      continue;
    }
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    events_.removeOverlap(ColliderOf(p.a), ColliderOf(p.b));
  }
}

}  // namespace engine
