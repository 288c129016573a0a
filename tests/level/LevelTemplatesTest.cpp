// The shipped templates of the level interface and the ammunition boxes,
// loaded from the game's content folder and driven like a level would.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shooting/AmmoCount.h"
#include "shooting/PlayerWeapon.h"

using namespace game;
using engine::Json;

namespace {

// Runs the templates from the source tree's content folder, so these tests depend on the shipped
// files and on the object names inside them. Only the bullet and the surrounding scene are made
// here.
struct ShippedLevel {
  engine::Engine e{{.contentFolder = std::string(TRICKSHOT_SOURCE_DIR) + "/content"}};

  ShippedLevel() {
    leveltest::ResetClassFields();
    // Without gravity the bullet stays where it is spawned, which lets shoot place it right inside
    // a box.
    e.content().addTemplate("TestBullet", {{"name", "TestBullet"},
                                           {"tag", "Bullet"},
                                           {"components",
                                            {{{"type", "RigidBody"}, {"gravityScale", 0}},
                                             {{"type", "CircleCollider"}, {"radius", 0.1}}}}});
    // The components on Level find the screens by path, so the canvas must be called Canvas and
    // the template objects must keep their names. The two boxes stand three units apart so that
    // each can be shot on its own.
    Json scene = {{"objects",
                   {{{"name", "Canvas"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"template", "AmmoHud"}, {"set", {{"AmmoCount.AmmoLevel", 4}}}},
                       {{"template", "WinScreen"}, {"set", {{"Next:LoadLevel.LevelID", 2}}}},
                       {{"template", "GameOverScreen"}},
                       {{"template", "PauseMenu"}}}}},
                    {{"name", "Level"},
                     {"components",
                      {{{"type", "GameOver"}, {"GameOver1", "Canvas/GameOverScreen"}},
                       {{"type", "YouWin"}, {"YouWinUI2", "Canvas/WinScreen"}}}}},
                    {{"template", "AmmoBox"}, {"position", {0, 5}}},
                    {{"template", "MetalAmmoBox"}, {"position", {3, 5}}}}}};
    std::vector<std::string> errors;
    bool ok = e.loadSceneJson(scene, "shipped", &errors);
    for (const auto& err : errors) ADD_FAILURE() << err;
    // EXPECT is used because GoogleTest's fatal assertions contain a return statement that a
    // constructor does not accept.
    EXPECT_TRUE(ok);
    e.runFrame();
  }
  // The fatal check leaves only this helper; the calling test carries on after the recorded
  // failure.
  void click(const std::string& path) {
    engine::Object* o = e.find(path);
    ASSERT_NE(o, nullptr) << path;
    o->component<engine::Button>()->click();
  }
  // A missing object also gives false, so a false result does not tell hidden from absent.
  bool active(const std::string& path) {
    engine::Object* o = e.find(path);
    return o && o->active();
  }
  std::string shown(const std::string& path) { return e.find(path)->component<engine::Image>()->shownSprite().name; }
  // Contacts are found in physics steps, and a frame need not contain one, so frames run until the
  // step counter moves. The limit of 100 ends the loop when no step comes, for example while time
  // is stopped.
  void shoot(float x, float y) {
    e.spawn(e.content().findTemplate("TestBullet"), {x, y, 0}, 0);
    int before = e.physicsStepsRun();
    for (int i = 0; i < 100 && e.physicsStepsRun() == before; ++i) e.runFrame();
  }
};

}  // namespace

TEST(LevelTemplates, HudShowsTheLevelsShotsAndThePauseMenuWorks) {
  ShippedLevel l;
  // The 4 comes from the scene's setting for AmmoCount.AmmoLevel, and the picture name below must
  // follow it.
  EXPECT_EQ(AmmoCount::Ammo, 4);
  EXPECT_EQ(l.shown("Canvas/AmmoHud/Count"), "AmmoCount4");
  EXPECT_FALSE(l.active("Canvas/WinScreen"));
  EXPECT_FALSE(l.active("Canvas/GameOverScreen"));
  EXPECT_FALSE(l.active("Canvas/PauseMenu/PauseScreen"));

  l.click("Canvas/PauseMenu/PauseButton");
  EXPECT_EQ(l.e.time().timeScale, 0.0f);
  EXPECT_TRUE(l.active("Canvas/PauseMenu/PauseScreen"));
  l.click("Canvas/PauseMenu/PauseScreen/Resume");
  EXPECT_EQ(l.e.time().timeScale, 1.0f);
  EXPECT_FALSE(l.active("Canvas/PauseMenu/PauseScreen"));
}

TEST(LevelTemplates, AmmoBoxesOpenAndShowTheirPictures) {
  ShippedLevel l;
  l.shoot(0, 5);
  // The level starts with four shots and the wooden box brings them to six. The box is then gone
  // and a pickup object is in the scene.
  EXPECT_EQ(AmmoCount::Ammo, 6);
  EXPECT_EQ(PlayerWeapon::BulletType, "Normal");
  EXPECT_EQ(l.shown("Canvas/AmmoHud/Count"), "AmmoCount6");
  EXPECT_EQ(l.shown("Canvas/AmmoHud/BulletType"), "BulletTypeNormal");
  EXPECT_EQ(l.e.find("AmmoBox"), nullptr);
  EXPECT_NE(l.e.find("AmmoPickup"), nullptr);

  l.shoot(3, 5);
  // Continues from the first box: the count goes from 6 to 3 and the bullet type from Normal to
  // fire, so the order of the two shots matters.
  EXPECT_EQ(AmmoCount::Ammo, 3);
  EXPECT_EQ(PlayerWeapon::BulletType, "fire");
  EXPECT_EQ(l.shown("Canvas/AmmoHud/BulletType"), "BulletTypeFire");
  EXPECT_EQ(l.e.find("MetalAmmoBox"), nullptr);
}
