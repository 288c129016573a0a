#include "platform/physics/StaticOverlaps.h"

#include "platform/physics/FixtureCollector.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/OverlapSlack.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PlainOverlap.h"

namespace engine {

namespace {

bool IsAncestorOrSelf(const Object* ancestor, const Object* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

bool SamePlace(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

bool StaticOverlaps::Eligible(b2Fixture* f, b2Fixture* g) {
  b2Body* bf = f->GetBody();
  b2Body* bg = g->GetBody();
  if (g == f || bg == bf || bg->GetType() == b2_dynamicBody || !bg->IsEnabled()) return false;
  if (!f->IsSensor() && !g->IsSensor()) return false;
  if (!PhysicsLayers::Pass(f->GetFilterData(), g->GetFilterData())) return false;
  // One resting hierarchy (a crate and its own explosion area) does not trigger itself.
  const Object& of = ColliderOf(f).object();
  const Object& og = ColliderOf(g).object();
  return !IsAncestorOrSelf(&of, &og) && !IsAncestorOrSelf(&og, &of);
}

bool StaticOverlaps::Overlap(b2Fixture* f, b2Fixture* g) {
  if (!Eligible(f, g)) return false;
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Transform& xg = g->GetBody()->GetTransform();
  return PlainlyOverlapping(*f->GetShape(), xf, *g->GetShape(), xg) ||
         b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, xg);
}

void StaticOverlaps::refresh(const b2World& world, b2Fixture* f) {
  if (!f->GetBody()->IsEnabled()) return;
  if (!findFromScan(world, f)) findFresh(world, f);
  pairUp(f);
}

void StaticOverlaps::findFresh(const b2World& world, b2Fixture* f) {
  candidates_.clear();
  found_.clear();
  for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) CollectFixtures(world, f->GetAABB(i), candidates_);
  for (b2Fixture* g : candidates_)
    if (std::find(found_.begin(), found_.end(), g) == found_.end() && Overlap(f, g)) found_.push_back(g);
}

uint64_t StaticOverlaps::ownChanges(const b2Body* body) const {
  auto it = bodyChanges_.find(body);
  return it == bodyChanges_.end() ? 0 : it->second;
}

bool StaticOverlaps::holds(const Scan& s, b2Fixture* f) const {
  // Nothing else that the scan could have found changed, and f is still inside the area looked in.
  return changes_ - s.changes == ownChanges(f->GetBody()) - s.own && s.area.Contains(f->GetAABB(0));
}

void StaticOverlaps::scan(const b2World& world, b2Fixture* f, Scan& s) {
  std::vector<Near>& before = before_;
  before.clear();
  if (s.looked && s.drops == drops_) before.swap(s.near);  // the same fixtures: their answers may still hold
  s.near.clear();
  s.looked = true;
  s.usable = f->GetShape()->GetChildCount() == 1;
  s.area = f->GetAABB(0);
  s.area.lowerBound -= b2Vec2(kScanReach, kScanReach);
  s.area.upperBound += b2Vec2(kScanReach, kScanReach);
  s.changes = changes_;
  s.own = ownChanges(f->GetBody());
  s.drops = drops_;
  candidates_.clear();
  CollectFixtures(world, s.area, candidates_);
  size_t next = 0;  // where in `before` to look first: mostly in the same order
  for (b2Fixture* g : candidates_) {
    if (g == f) continue;
    if (g->GetShape()->GetChildCount() != 1) s.usable = false;
    Near n{.fixture = g, .answer = {}};
    for (size_t k = 0; k < before.size(); ++k) {
      size_t i = (next + k) % before.size();
      if (before[i].fixture != g) continue;
      n = before[i];
      next = i + 1;
      break;
    }
    s.near.push_back(n);
  }
}

bool StaticOverlaps::findFromScan(const b2World& world, b2Fixture* f) {
  auto [it, first] = scans_.try_emplace(f);
  Scan& s = it->second;
  if (first) return false;  // refreshed once: most fixtures never move again
  const bool rescanned = !s.looked || !holds(s, f);
  if (rescanned) scan(world, f, s);
  if (!s.usable) return false;
  found_.clear();
  const b2Transform& xf = f->GetBody()->GetTransform();
  for (Near& n : s.near) {
    // Shapes apart as before need no more; the other tests are cheaper than the shapes'.
    const b2Transform& xg = n.fixture->GetBody()->GetTransform();
    bool kept = SamePlace(xg, n.at) && xf.q.s == n.turned.s && xf.q.c == n.turned.c && n.answer.keptAfter(xf.p - n.from);
    if (kept && !n.answer.overlap) continue;
    if (!Eligible(f, n.fixture)) continue;
    if (!kept) n = {n.fixture, xg, xf.p, xf.q, OverlapWithSlack(*f->GetShape(), xf, *n.fixture->GetShape(), xg)};
    if (n.answer.overlap) found_.push_back(n.fixture);
  }
  if (rescanned) return true;  // in the order the broad phase gives now
  // New pairs are told in the broad phase's order, which may have changed
  // since the scan: with more than one, it is asked.
  auto mine = partners_.find(f);
  int fresh = 0;
  for (b2Fixture* g : found_)
    if (mine == partners_.end() || std::find(mine->second.begin(), mine->second.end(), g) == mine->second.end())
      if (++fresh > 1) return false;
  return true;
}

void StaticOverlaps::pairUp(b2Fixture* f) {
  // Pairs that still overlap stay; the others end, in the order they were found.
  if (auto it = partners_.find(f); it != partners_.end()) {
    std::vector<b2Fixture*>& ended = ended_;
    ended.clear();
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

void StaticOverlaps::bodyChanged(const b2Body* body) {
  ++changes_;
  ++bodyChanges_[body];
}

void StaticOverlaps::drop(b2Fixture* f) {
  // Every scan is looked at again: f may be in it (and its place taken by a new fixture).
  ++changes_;
  ++drops_;
  scans_.erase(f);
  auto it = partners_.find(f);
  if (it == partners_.end()) return;
  std::vector<b2Fixture*> others = std::move(it->second);
  partners_.erase(it);
  for (b2Fixture* other : others) {
    unpair(f, other);
    events_.removeOverlap(ColliderOf(f), ColliderOf(other));
  }
}

void StaticOverlaps::clear() {
  partners_.clear();
  scans_.clear();
  bodyChanges_.clear();
  changes_ = drops_ = 0;
}

}  // namespace engine
