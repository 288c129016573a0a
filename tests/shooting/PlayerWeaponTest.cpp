// The weapon placer puts the gun of the selection id at the gun mount, on the
// game's own templates, and resets the bullet type.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "shooting/Gun.h"
#include "shooting/PlayerWeapon.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

namespace game::shootingtest {
namespace {

// The game's shooter: the gun mount and the aim point above it.
Json MountScene() { return Scene({{{"template", "Shooter"}, {"name", "Shooter"}, {"position", {1, -4}}}}); }

// The one gun component below the mount, with its object's name.
std::pair<std::string, std::string> PlacedGun(engine::Engine& e) {
  // Searches the mount's direct children and recognises a gun by its base class, so the result
  // does not depend on which kind was placed. Ids that no longer lead to an object are skipped.
  // With no gun both strings stay empty, which is what the cases for unknown ids expect.
  engine::Object* mount = e.find("Shooter/GunMount");
  std::pair<std::string, std::string> found;
  int guns = 0;
  for (engine::ObjectId id : mount->children())
    if (engine::Object* o = e.get(id))
      for (auto& c : o->components())
        if (dynamic_cast<Gun*>(c.get())) {
          ++guns;
          found = {o->name(), c->className()};
        }
  // A non-fatal check: with several guns the test fails here but still goes on with the last one
  // found.
  EXPECT_LE(guns, 1);
  return found;
}

TEST(PlayerWeapon, PlacesTheGunOfTheSelectionId) {
  struct Case {
    int id;
    const char* templ;
    const char* component;
  };
  // Template and component names agree except for id 12, whose RainbowGun template uses the Pistol
  // component. Ids 0, 13 and -1 lie outside the range 1 to 12 and must leave the mount without a
  // gun.
  const Case cases[] = {
      {1, "Pistol", "Pistol"},
      {2, "ShotGun", "ShotGun"},
      {3, "Revolver", "Revolver"},
      {4, "StarCannon", "StarCannon"},
      {5, "M16", "M16"},
      {6, "Sniper", "Sniper"},
      {7, "Bazooka", "Bazooka"},
      {8, "LaserRifle", "LaserRifle"},
      {9, "NailStar", "NailStar"},
      {10, "Bass", "Bass"},
      {11, "WoolBall", "WoolBall"},
      {12, "RainbowGun", "Pistol"},
      {0, "", ""},
      {13, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ActiveGun " + std::to_string(c.id));
    engine::Engine e(GameContent());
    Controller::ActiveGun = c.id;
    // Starts from a different value, so "Normal" afterwards proves that the level start reset it.
    // This is checked for the ids without a gun too.
    PlayerWeapon::BulletType = "fire";
    Load(e, MountScene());
    e.runFrame(0);
    EXPECT_EQ(PlayerWeapon::BulletType, std::optional<std::string>("Normal"));
    auto [name, component] = PlacedGun(e);
    EXPECT_EQ(name, c.templ);
    EXPECT_EQ(component, c.component);
  }
}

// The rainbow gun differs from the plain pistol by its prefab, not by its class, so the test reads
// the prefab name from the Pistol component.
TEST(PlayerWeapon, TheRainbowGunFiresTheRainbowProjectile) {
  engine::Engine e(GameContent());
  Controller::ActiveGun = 12;
  Load(e, MountScene());
  e.runFrames(2);
  EXPECT_EQ(e.find("Shooter/GunMount/RainbowGun")->component<Pistol>()->bulletPrefab.name, "RainbowBullet");
}

TEST(PlayerWeapon, TheGunFollowsEveryMoveAndTurnOfTheMount) {
  engine::Engine e(GameContent());
  Controller::ActiveGun = 1;
  Load(e, MountScene());
  e.runFrame(0);
  engine::Object* mount = e.find("Shooter/GunMount");
  engine::Object* gun = e.find("Shooter/GunMount/Pistol");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->position(), mount->position());

  // No frame runs between these changes and the checks: the gun follows as a child of the mount,
  // without any per-frame copying of its position.
  mount->setRotation(40);
  mount->setPosition({-2, -3, 0});
  EXPECT_NEAR(gun->rotation(), 40.0f, 1e-4f);
  EXPECT_NEAR(gun->position().x, -2.0f, 1e-4f);
  EXPECT_NEAR(gun->position().y, -3.0f, 1e-4f);
}

TEST(PlayerWeapon, EachLevelStartPlacesOneGun) {
  engine::Engine e(GameContent());
  Controller::ActiveGun = 5;
  Load(e, MountScene());
  // Further frames must not place another gun, as they would if placement were repeated after the
  // level start.
  e.runFrames(5);
  EXPECT_EQ(Named(e, "M16").size(), 1u);
  EXPECT_EQ(Shooting::BulletPerShot, 3);
}

}  // namespace
}  // namespace game::shootingtest
