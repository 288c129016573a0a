// Shared by the level-object tests: a level built from the game's own
// content (so the templates are exercised too), real Box2D, one physics step
// per frame, a small test bullet, and lookups by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/drawing/SpriteRenderer.h"

namespace game::objectstest {

using engine::Json;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

class ObjectsTest : public ::testing::Test {
 protected:
  engine::Engine e{{.contentFolder = TRICKSHOT_SOURCE_DIR "/content", .headless = true}};

  void SetUp() override {
    engine::Log::SetEcho(false);
    // Class-wide state as at application start, also when tests share a process.
    engine::Registry::Get().resetClassFields();
    e.time().targetFrameRate = 50;  // one frame = one 0.02 s physics step
    // A small projectile; tests give it its tag and velocity.
    e.content().addTemplate("TestShot", {{"name", "Shot"}, {"tag", "Bullet"}, {"layer", "Bullet"},
                                         {"components", {{{"type", "RigidBody"}, {"gravityScale", 0}, {"continuous", true}},
                                                         {{"type", "CircleCollider"}, {"radius", 0.1}}}}});
  }

  // Loads a fixture level of these objects (a single object may come unwrapped:
  // brace-initialising a Json from one Json copies it).
  ::testing::AssertionResult Load(const Json& objects) {
    std::vector<std::string> errors;
    Json scene = Json::object();
    scene["objects"] = objects.is_array() ? objects : Json::array({objects});
    if (e.loadSceneJson(scene, "fixture.json", &errors)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "the fixture did not load:";
    for (const auto& x : errors) failure << "\n  " << x;
    return failure;
  }

  // Places a test projectile (tag "Bullet" unless told otherwise) moving at `velocity`.
  engine::ObjectRef Shoot(Vec2 at, Vec2 velocity, const std::string& tag = "Bullet") {
    engine::ObjectRef shot = e.spawn(e.content().findTemplate("TestShot"), Vec3{at}, 0);
    if (Object* o = shot.get()) {
      o->setTag(tag);
      o->component<engine::RigidBody>()->setVelocity(velocity);
    }
    return shot;
  }

  // An explosion area: a static trigger tagged "TNT", shown when a test switches it on.
  static Json ExplosionArea(const std::string& name, Vec2 at, float radius = 0.6f, bool active = true) {
    return {{"name", name}, {"tag", "TNT"}, {"position", {at.x, at.y}}, {"active", active},
            {"components", {{{"type", "CircleCollider"}, {"radius", radius}, {"isTrigger", true}}}}};
  }

  // Every live object with this name (spawned effects are named after their template).
  std::vector<Object*> Named(const std::string& name) const {
    std::vector<Object*> out;
    for (Object* o : e.allObjects())
      if (o->name() == name) out.push_back(o);
    return out;
  }
  int Count(const std::string& name) const { return static_cast<int>(Named(name).size()); }

  bool Exists(const std::string& path) const { return e.find(path) != nullptr; }
  bool Active(const std::string& path) const {
    Object* o = e.find(path);
    return o && o->active();
  }
  std::string SpriteOf(const std::string& path) const {
    Object* o = e.find(path);
    auto* r = o ? o->component<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite.name : std::string("(no sprite)");
  }

  // How often `clip` was played since the record had `from` entries.
  int PlayedSince(size_t from, const std::string& clip) {
    int n = 0;
    const auto& played = e.audio().played();
    for (size_t i = from; i < played.size(); ++i) n += played[i].clip == clip;
    return n;
  }

  // Runs frames until `done` holds, at most `limit` of them; false if it never did.
  template <class F> bool RunUntil(F done, int limit = 500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      e.runFrame();
    }
    return done();
  }
};

}  // namespace game::objectstest
