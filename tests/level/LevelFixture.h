// Small level scenes for the level-rule and ammunition tests: an interface
// with the count and bullet pictures and the three screens, a level object
// with the ammunition counter, the end-of-level components and a master, and
// an enemy whose trigger is a real Box2D sensor. Projectiles are spawned from
// tiny templates (a rigid body and a circle collider) right inside a trigger.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace leveltest {

using engine::Json;

// Every registered class-wide field back to its start-up value, so a test
// starts as the application does even when tests share one process.
inline void ResetClassFields() {
  engine::Registry::Get().resetClassFields();
}

inline Json Sprite(const std::string& fill) { return {{"shape", "box"}, {"size", {1, 1}}, {"fill", fill}}; }

inline std::string CountPicture(int n) { return "Count" + std::to_string(n); }

// Sprites for the count pictures and bullet types, templates for projectiles,
// explosion areas and effects.
inline void AddContent(engine::Content& c) {
  for (int n = 0; n <= 13; ++n) c.addSprite(CountPicture(n), Sprite("#ffffff"));
  c.addSprite("NormalBullets", Sprite("#cccccc"));
  c.addSprite("FireBullets", Sprite("#ff6600"));
  c.addSprite("EnemyRegular", Sprite("#00aa00"));
  c.addSprite("EnemySpace", Sprite("#6600aa"));
  auto projectile = [](const std::string& name, const std::string& tag) {
    return Json{{"name", name},
                {"tag", tag},
                {"components",
                 {{{"type", "RigidBody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"radius", 0.1}}}}};
  };
  c.addTemplate("Bullet", projectile("Bullet", "Bullet"));
  c.addTemplate("FireBullet", projectile("FireBullet", "FireBullet"));
  c.addTemplate("Rocket", projectile("Rocket", "Rocket"));
  c.addTemplate("Pebble", projectile("Pebble", "Untagged"));
  // An explosion area: a trigger that moves with a kinematic body.
  c.addTemplate("TNTArea", {{"name", "TNTArea"},
                            {"tag", "TNT"},
                            {"components",
                             {{{"type", "RigidBody"}, {"kinematic", true}},
                              {{"type", "CircleCollider"}, {"radius", 0.3}, {"isTrigger", true}}}}});
  c.addTemplate("Pickup", {{"name", "Pickup"}});
}

inline Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
  return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
inline Json Inactive(Json node) {
  node["active"] = false;
  return node;
}
inline Json At(Json node, float x, float y) {
  node["position"] = {x, y};
  return node;
}

// The interface: count and bullet pictures, and the three screens (inactive).
inline Json Canvas() {
  return Node("Canvas", Json::array(),
              {Node("AmmoCountImage", {{{"type", "Image"}}}), Node("BulletImage", {{{"type", "Image"}}}),
               Inactive(Node("GameOverScreen")), Inactive(Node("WinScreen")), Inactive(Node("PauseScreen"))});
}

// The ammunition counter with a picture for every count.
inline Json AmmoCounter(int ammoLevel) {
  Json c = {{"type", "AmmoCount"},
            {"AmmoLevel", ammoLevel},
            {"AmmoCountDisplay1", "Canvas/AmmoCountImage"},
            {"BulletDisplay1", "Canvas/BulletImage"}};
  const char* settings[] = {"Ammo01", "Ammo11", "Ammo21", "Ammo31",  "Ammo41",   "Ammo51",  "Ammo61",
                            "Ammo71", "Ammo81", "Ammo91", "Ammo101", "Ammo1111", "Ammo121", "Ammo131"};
  for (int n = 0; n <= 13; ++n) c[settings[n]] = CountPicture(n);
  return c;
}

inline Json EndOfLevel() {
  return {{{"type", "GameOver"}, {"GameOver1", "Canvas/GameOverScreen"}},
          {{"type", "YouWin"}, {"YouWinUI2", "Canvas/WinScreen"}}};
}

inline Json RegularMaster(int level, Json extra = Json::object()) {
  Json m = {{"type", "LevelMaster2"},       {"LevelNumber", level},     {"GemID", 12},
            {"Crates", 3},                  {"PlatRequirement", 3},     {"GoldReqRequirement", 2},
            {"SilverRequirement", 1},       {"BronzeRequirement", 0},   {"Weird", "Weird"}};
  m.update(extra);
  return m;
}

inline Json SecretMaster(int level, Json extra = Json::object()) {
  Json m = {{"type", "SecretLevelMaster"}, {"LevelNumber", level}, {"GemID", 14},
            {"Crates", 2},                 {"ScreenID", 11},        {"GoldHorseShoe", "HorseShoe"}};
  m.update(extra);
  return m;
}

inline Json SpaceMaster(int gem) { return {{"type", "SpaceLevelMaster"}, {"GemID2", gem}}; }

// The enemy: a static trigger box at the origin carrying KillEnemy, its figure
// (removed at the defeat) below it, and the explosion beside it.
inline Json EnemyNodes(int startHP) {
  Json figure = Node("Figure", {{{"type", "SpriteRenderer"}, {"sprite", "EnemyRegular"}},
                                {{"type", "Animator"},
                                 {"parameter", "LevelType"},
                                 {"states", {{{"value", 0}, {"sprite", "EnemyRegular"}},
                                             {{"value", 2}, {"sprite", "EnemySpace"}}}}}});
  Json enemy = Node("Enemy",
                    {{{"type", "BoxCollider"}, {"size", {1, 1}}, {"isTrigger", true}},
                     {{"type", "KillEnemy"},
                      {"Enemy", "Enemy/Figure"},
                      {"Animation", "Enemy/Figure"},
                      {"Explosion", "Explosion"},
                      {"StartHP", startHP}}},
                    {figure});
  return {enemy, At(Inactive(Node("Explosion")), 3, 0)};
}

// A whole level: interface, level object (counter, screens, master), the
// reward objects (inactive) and the enemy.
inline Json Level(const Json& master, int ammoLevel = 3, int startHP = 1) {
  Json level = EndOfLevel();
  level.push_back(AmmoCounter(ammoLevel));
  if (!master.is_null()) level.push_back(master);
  Json objects = {Canvas(), Node("Level", level), At(Inactive(Node("Weird")), -5, 5),
                  At(Inactive(Node("HorseShoe")), 5, 5)};
  for (auto& e : EnemyNodes(startHP)) objects.push_back(e);
  return {{"objects", objects}};
}

// A wooden crate breaking, as the crates report it: both counters, then the
// secret master's check before the regular one.
inline void BreakCrate() {
  game::SecretLevelMaster::CrateDestroyed += 1;
  game::LevelMaster2::CrateDestroyed2 += 1;
  game::SecretLevelMaster::CheckCrates2();
  game::LevelMaster2::CheckCrates2();
}

// An engine with the test content and `scene` loaded and started.
struct LevelEngine {
  engine::Engine e;
  // `beforeStart` leaves state as an earlier level would, after the reset to start-up values.
  explicit LevelEngine(const Json& scene, const std::function<void()>& beforeStart = {}) {
    ResetClassFields();
    AddContent(e.content());
    if (beforeStart) beforeStart();
    load(scene);
  }
  void load(const Json& scene) {
    std::vector<std::string> errors;
    bool ok = e.loadSceneJson(scene, "fixture", &errors);
    for (const auto& err : errors) ADD_FAILURE() << err;
    ASSERT_TRUE(ok);
    e.runFrame();  // components start
  }
  engine::ObjectRef spawn(const std::string& templ, float x = 0, float y = 0) {
    return e.spawn(e.content().findTemplate(templ), {x, y, 0}, 0);
  }
  // Enough frames for at least one physics step at the current time settings.
  void step() {
    int before = e.physicsStepsRun();
    for (int i = 0; i < 100 && e.physicsStepsRun() == before; ++i) e.runFrame();
  }
  // Frames until `s` real seconds have passed.
  void seconds(double s) {
    const double until = e.time().unscaledTime + s;
    while (e.time().unscaledTime < until) e.runFrame();
  }
  engine::Object* find(const std::string& path) { return e.find(path); }
  bool active(const std::string& path) {
    engine::Object* o = e.find(path);
    return o && o->active();
  }
  template <class T> T* component(const std::string& path) {
    engine::Object* o = e.find(path);
    return o ? o->component<T>() : nullptr;
  }
};

}  // namespace leveltest
