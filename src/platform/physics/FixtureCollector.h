// Collects every fixture whose box overlaps a Box2D area query, and the
// collider a fixture of the world belongs to.
#pragma once

#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider;

inline Collider& ColliderOf(b2Fixture* f) { return *reinterpret_cast<Collider*>(f->GetUserData().pointer); }

class FixtureCollector : public b2QueryCallback {
 public:
  explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

}  // namespace engine
