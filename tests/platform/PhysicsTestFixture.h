// Small scenes for the physics tests: JSON builders for bodies and colliders,
// and a probe component that records every trigger and contact event.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace physicstest {

using engine::Json;
using engine::Vec2;

struct Heard {
  std::string kind;   // enter, stay, leave, contact
  std::string other;  // path of the other collider's object (contact: the other object)
  int step;           // physics steps run when it arrived
  std::vector<engine::ContactPoint> points;
};

// Records what reaches its object. Registered in PhysicsEventsTest.cpp.
class PhysicsProbe : public engine::Component {
 public:
  std::vector<Heard> heard;
  // Everything every probe heard, as "Self: kind other", in delivery order.
  static inline std::vector<std::string> Journal;

  void triggerEnter(engine::Collider& o) override { note("enter", o.object().path()); }
  void triggerStay(engine::Collider& o) override { note("stay", o.object().path()); }
  void triggerLeave(engine::Collider& o) override { note("leave", o.object().path()); }
  void contactBegin(const engine::Contact& c) override {
    note("contact", c.other ? c.other.get()->path() : "?");
    heard.back().points = c.points;
  }

  int count(const std::string& kind, const std::string& other = "") const {
    int n = 0;
    for (const auto& h : heard)
      if (h.kind == kind && (other.empty() || h.other == other)) ++n;
    return n;
  }
  // "enter Zone, stay Zone, leave Zone" with repeated stays folded into one;
  // only what concerns `other` when it is given.
  std::string story(const std::string& other = "") const {
    std::string s;
    std::string last;
    for (const auto& h : heard) {
      if (!other.empty() && h.other != other) continue;
      std::string item = h.kind + " " + h.other;
      if (item == last && h.kind == "stay") continue;
      if (!s.empty()) s += ", ";
      s += item;
      last = item;
    }
    return s;
  }
  const Heard* first(const std::string& kind) const {
    for (const auto& h : heard)
      if (h.kind == kind) return &h;
    return nullptr;
  }

 private:
  void note(const std::string& kind, const std::string& other) {
    heard.push_back({kind, other, engine().physicsStepsRun(), {}});
    Journal.push_back(object().path() + ": " + kind + " " + other);
  }
};

inline Json Node(const std::string& name, Vec2 at, std::vector<Json> components, std::vector<Json> children = {}) {
  Json n = {{"name", name}, {"position", {at.x, at.y}}, {"components", components}};
  if (!children.empty()) n["children"] = children;
  return n;
}
inline Json With(Json base, const Json& extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it) base[it.key()] = it.value();
  return base;
}
inline Json Body(const Json& extra = Json::object()) { return With({{"type", "RigidBody"}}, extra); }
inline Json Box(Vec2 size, const Json& extra = Json::object()) {
  return With({{"type", "BoxCollider"}, {"size", {size.x, size.y}}}, extra);
}
inline Json Circle(float radius, const Json& extra = Json::object()) {
  return With({{"type", "CircleCollider"}, {"radius", radius}}, extra);
}
inline Json Probe() { return {{"type", "PhysicsProbe"}}; }
inline Json Trigger() { return {{"isTrigger", true}}; }

// An engine that runs exactly one 0.02 s physics step per frame.
class PhysicsScene : public ::testing::Test {
 protected:
  engine::Engine e;

  void SetUp() override {
    e.time().targetFrameRate = 50;
    e.time().fixedDeltaTime = 0.02f;
  }
  void load(std::vector<Json> objects) {
    std::vector<std::string> errors;
    bool ok = e.loadSceneJson({{"objects", objects}}, "physics-fixture", &errors);
    ASSERT_TRUE(ok) << (errors.empty() ? "" : errors.front());
  }
  engine::Object& obj(const std::string& path) {
    engine::Object* o = e.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  PhysicsProbe& probe(const std::string& path) { return *obj(path).component<PhysicsProbe>(); }
  engine::RigidBody& rb(const std::string& path) { return *obj(path).component<engine::RigidBody>(); }
  template <class T = engine::Collider> T& collider(const std::string& path) { return *obj(path).component<T>(); }
  Vec2 at(const std::string& path) { return obj(path).position().xy(); }
  // Runs frames until `done` holds (at most `limit`); returns whether it did.
  template <class F> bool runUntil(F done, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      e.runFrame();
    }
    return done();
  }
};

}  // namespace physicstest
