// Collects every fixture whose box overlaps a Box2D area query.
#pragma once

#include <vector>

#include <box2d/box2d.h>

namespace engine {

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
