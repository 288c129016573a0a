// Shared by the shooting tests: an engine on the game's real content (or on
// none), fixture objects in JSON, and ways to look up what a shot spawned.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/RigidBody.h"

namespace game::shootingtest {

using engine::Json;

inline engine::EngineOptions GameContent() {
  return {.contentFolder = std::string(TRICKSHOT_SOURCE_DIR) + "/content", .headless = true, .seed = 12345};
}

// One fixture object.
inline Json Node(const std::string& name, Json components, engine::Vec2 at = {}, float rotation = 0) {
  Json n = {{"name", name}, {"position", {at.x, at.y}}, {"components", std::move(components)}};
  if (rotation != 0) n["rotation"] = rotation;
  return n;
}
inline Json Scene(Json objects) { return {{"objects", std::move(objects)}}; }

// A static box of the level (a wall, a crate).
inline Json Wall(const std::string& name, engine::Vec2 at, engine::Vec2 size, const std::string& tag = "Untagged") {
  Json n = Node(name, {{{"type", "BoxCollider"}, {"size", {size.x, size.y}}}}, at);
  n["tag"] = tag;
  return n;
}

inline void Load(engine::Engine& e, const Json& scene) {
  engine::Log::SetEcho(false);
  std::vector<std::string> errors;
  bool ok = e.loadSceneJson(scene, "fixture", &errors);
  std::string all;
  for (const auto& x : errors) all += x + "\n";
  ASSERT_TRUE(ok) << all;
}

inline std::vector<engine::Object*> Named(const engine::Engine& e, const std::string& name) {
  std::vector<engine::Object*> out;
  for (engine::Object* o : e.allObjects())
    if (o->name() == name && !o->destroyRequested()) out.push_back(o);
  return out;
}

inline std::vector<engine::Object*> Tagged(const engine::Engine& e, const std::string& tag) {
  std::vector<engine::Object*> out;
  for (engine::Object* o : e.allObjects())
    if (o->tag() == tag && !o->destroyRequested()) out.push_back(o);
  return out;
}

inline engine::ObjectRef Spawn(engine::Engine& e, const std::string& templ, engine::Vec2 at = {}, float rotation = 0) {
  engine::TemplateRef t = e.content().findTemplate(templ);
  EXPECT_TRUE(t) << "no template " << templ;
  engine::ObjectRef o = e.spawn(t, {at.x, at.y, 0}, rotation);
  EXPECT_TRUE(o) << "template " << templ << " did not spawn";
  return o;
}

// Runs frames of exactly one physics step each (time scale 1).
inline void Steps(engine::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.runFrame(e.time().fixedDeltaTime / e.time().timeScale);
}

// Runs frames until `seconds` of real time have passed (1/60 s each).
inline void RealSeconds(engine::Engine& e, double seconds) {
  int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) e.runFrame(1.0 / 60.0);
}

inline engine::Vec2 VelocityOf(const engine::Object* o) {
  auto* rb = o ? o->component<engine::RigidBody>() : nullptr;
  return rb ? rb->velocity() : engine::Vec2{};
}

// Small stand-ins for a level's projectile, fire projectile, muzzle flash and
// shot sound, for fixture guns that do not depend on the game's content.
inline void AddFixtureShots(engine::Content& c) {
  auto projectile = [](const std::string& name, const std::string& tag) {
    return Json{
        {"name", name},
        {"tag", tag},
        {"components", {{{"type", "RigidBody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"radius", 0.05}}}}};
  };
  c.addTemplate("TestBullet", projectile("TestBullet", "Bullet"));
  c.addTemplate("TestFireBullet", projectile("TestFireBullet", "FireBullet"));
  c.addTemplate("TestFlash", {{"name", "TestFlash"}});
  c.addSound("Bang", {{"wave", "noise"}, {"freq", 400}, {"duration", 0.05}});
}

// A pistol of the fixture shots with its muzzle one unit along its right direction.
inline Json FixturePistol() {
  Json pistol = {{"type", "Pistol"},
                 {"firePoint1", "Muzzle"},
                 {"bulletPrefab", "TestBullet"},
                 {"fireBulletPrefab", "TestFireBullet"},
                 {"gunFirePrefab", "TestFlash"},
                 {"GunShot", "."}};
  Json source = {{"type", "AudioSource"}, {"clip", "Bang"}};
  Json muzzle = {{"name", "Muzzle"}, {"position", {1, 0}}};
  return {{"name", "TestPistol"}, {"components", Json::array({source, pistol})}, {"children", Json::array({muzzle})}};
}

inline std::vector<std::string> PlayedSince(engine::Engine& e, size_t from) {
  std::vector<std::string> out;
  const auto& p = e.audio().played();
  for (size_t i = from; i < p.size(); ++i) out.push_back(p[i].clip);
  return out;
}

}  // namespace game::shootingtest
