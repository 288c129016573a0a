// The fire button: shots spent, the live count raised by the gun's
// projectiles per shot, one shot per request however many presses, the
// camera shake.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "level/KillEnemy.h"
#include "platform/ui/Image.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "shooting/MoveAim.h"
#include "shooting/PlayerWeapon.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

namespace game::shootingtest {
namespace {

// A level's firing parts: the camera with its shake child, the shot counter
// and its picture, the fire button and the gun mount with a fixture pistol
// (1 projectile per shot) and a three-barrel gun (3 per shot).
class FireTest : public ::testing::Test {
 protected:
  // The content is filled before any level loads, since LoadLevel refers to these templates and
  // sprites by name alone. The three-barrel gun starts as a copy of the pistol fixture, so
  // whatever is not overwritten below is shared by both guns.
  void SetUp() override {
    AddFixtureShots(e.content());
    Json shotgun = FixturePistol();
    shotgun["name"] = "TestShotGun";
    // Replaces the whole component at index 1 of the pistol fixture and keeps its other
    // components. This relies on the order of components in FixturePistol: if the gun moves to
    // another index there, this index must move with it.
    shotgun["components"][1] = {{"type", "ShotGun"},
                                {"firePoint1", "A"},
                                {"firePoint2", "B"},
                                {"firePoint3", "C"},
                                {"bulletPrefab", "TestBullet"},
                                {"fireBulletPrefab", "TestFireBullet"},
                                {"gunFirePrefab", "TestFlash"},
                                {"GunShot", "."}};
    // The child names must match firePoint1 to firePoint3 above. The points differ in height (0, 1
    // and -1), so the three projectiles do not start on top of one another.
    shotgun["children"] = {{{"name", "A"}, {"position", {1, 0}}},
                           {{"name", "B"}, {"position", {1, 1}}},
                           {{"name", "C"}, {"position", {1, -1}}}};
    e.content().addTemplate("TestPistol", FixturePistol());
    e.content().addTemplate("TestShotGun", shotgun);
    // Fourteen sprites, Count0 to Count13, one for each setting filled in LoadLevel. The number in
    // the name is the count it stands for, which lets the tests read the displayed count from a
    // sprite name.
    for (int i = 0; i <= 13; ++i) e.content().addSprite("Count" + std::to_string(i), {{"shape", "box"}});
  }

  // Starts a level with `ammo` shots and the gun of selection id `gun`: 1 places the pistol, 2 the
  // three-barrel gun, and 13 matches no gun. The id is stored before the load because the gun is
  // placed in the first frame. A test may call this again on the same engine to begin a new level.
  void LoadLevel(int ammo, int gun) {
    Controller::ActiveGun = gun;
    Json counter = {
        {"type", "AmmoCount"}, {"AmmoCountDisplay1", "Display"}, {"BulletDisplay1", "Display"}, {"AmmoLevel", ammo}};
    // Listed by hand because the names do not follow one pattern: the entry at index 11 is
    // Ammo1111, while its neighbours are Ammo101 and Ammo121. The position in the list decides the
    // sprite, so that entry gets Count11.
    const char* settings[] = {"Ammo01", "Ammo11", "Ammo21", "Ammo31",  "Ammo41",   "Ammo51",  "Ammo61",
                              "Ammo71", "Ammo81", "Ammo91", "Ammo101", "Ammo1111", "Ammo121", "Ammo131"};
    for (int i = 0; i <= 13; ++i) counter[settings[i]] = "Count" + std::to_string(i);
    // The camera stands away from the origin, but its Shake child has no offset of its own. The
    // child's local position at rest is therefore zero, which is what the shake tests compare
    // against.
    Json camera = Node("Camera", Json::array(), {0, 3});
    camera["children"] = {Node("Shake", {{{"type", "CameraShake"}}})};
    Load(e, Scene({camera, Node("Display", {{{"type", "Image"}}}), Node("Ammo", {counter}),
                   Node("FireButton", {{{"type", "Shooting"}, {"cameraShake", "Camera/Shake"}}}),
                   Node("Mount", {{{"type", "PlayerWeapon"},
                                   {"PistolPrefab", "TestPistol"},
                                   {"ShotGunsPrefab", "TestShotGun"},
                                   {"GunPosition", "Mount"}}})}));
    e.runFrame(0);  // level start; the gun is placed
    e.runFrame(0);  // the gun starts
  }

  Shooting& button() { return *e.find("FireButton")->component<Shooting>(); }
  engine::Object& shake() { return *e.find("Camera/Shake"); }
  engine::SpriteRef shownCount() { return e.find("Display")->component<engine::Image>()->overrideSprite; }

  engine::Engine e;
};

// With one shot and one projectile per shot, the first press takes the ammunition from 1 to 0 and
// the live count from 0 to 1. The second press finds no ammunition and must alter neither number.
TEST_F(FireTest, LastShotIsSpentOnceAndShowsZero) {
  LoadLevel(1, 1);
  ASSERT_EQ(Shooting::BulletPerShot, 1);
  button().Fire();
  EXPECT_EQ(AmmoCount::Ammo, 0);
  EXPECT_TRUE(Shooting::Fired);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
  EXPECT_EQ(shownCount().name, "Count0");

  button().Fire();  // nothing left
  EXPECT_EQ(AmmoCount::Ammo, 0);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);

  // The press only raises the Fired request; the gun spawns the bullet and clears the request in
  // the following step.
  Steps(e, 1);
  EXPECT_FALSE(Shooting::Fired);
  EXPECT_EQ(Named(e, "TestBullet").size(), 1u);
}

TEST_F(FireTest, APressThatFindsAVolleyRequestedSpendsNothing) {
  LoadLevel(5, 2);
  ASSERT_EQ(Shooting::BulletPerShot, 3);
  button().Fire();
  button().Fire();  // before the gun's next step: one request, one volley
  EXPECT_EQ(AmmoCount::Ammo, 4);
  EXPECT_EQ(ActiveBullets::ActBullets, 3) << "the count holds the projectiles that will fly";
  EXPECT_EQ(shownCount().name, "Count4");

  Steps(e, 1);
  EXPECT_FALSE(Shooting::Fired);
  EXPECT_EQ(Named(e, "TestBullet").size(), 3u) << "one shot of three projectiles";
  button().Fire();  // the volley has flown: this press is a shot of its own
  Steps(e, 1);
  EXPECT_EQ(AmmoCount::Ammo, 3);
  EXPECT_EQ(ActiveBullets::ActBullets, 6);
  EXPECT_EQ(Named(e, "TestBullet").size(), 6u);
}

// The routine count is taken after the level has started, so a difference could come only from the
// press. Together with the resting shake position it shows that a refused press starts no camera
// shake.
TEST_F(FireTest, NoShotLeftChangesNothing) {
  LoadLevel(0, 1);
  size_t routines = e.routineCount();
  button().Fire();
  EXPECT_FALSE(Shooting::Fired);
  EXPECT_EQ(AmmoCount::Ammo, 0);
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_EQ(e.routineCount(), routines);
  EXPECT_EQ(shake().localPosition(), engine::Vec3(0, 0, 0));
}

TEST_F(FireTest, EveryAcceptedPressShakesTheCameraExceptInSpace) {
  struct Case {
    int levelType;
    bool shakes;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE("level type " + std::to_string(c.levelType));
    LoadLevel(3, 1);
    // Set between the load and the press, so the button sees this case's level type. Type 2 is the
    // one without a shake.
    Shooting::LevelType = c.levelType;
    size_t routines = e.routineCount();
    button().Fire();
    EXPECT_EQ(e.routineCount() > routines, c.shakes);
    // The first jolt comes at once.
    EXPECT_EQ(!(shake().localPosition() == engine::Vec3(0, 0, 0)), c.shakes);
    // Run for the case without a shake as well: there the position must simply have stayed at
    // zero.
    e.runFrames(10);
    EXPECT_EQ(shake().localPosition(), engine::Vec3(0, 0, 0)) << "back at rest after the shake";
  }
}

// Two separate corrections are checked: the level start clears a positive leftover (7 to 0), and a
// running frame lifts a negative count (-2 to 0).
TEST_F(FireTest, LiveCountStartsAtZeroAndNeverStaysNegative) {
  ActiveBullets::ActBullets = 7;  // left over from an earlier level
  LoadLevel(3, 1);
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  ActiveBullets::ActBullets = -2;
  e.runFrame();
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
}

// Id 13 places no gun, yet the button does not check for one: ammunition goes from 2 to 1 and the
// request is raised. It is still raised two steps later, because clearing it is the gun's part.
TEST_F(FireTest, AGunSelectionWithoutAGunStillSpendsTheShot) {
  LoadLevel(2, 13);
  EXPECT_TRUE(Named(e, "TestPistol").empty());
  button().Fire();
  Steps(e, 2);
  EXPECT_EQ(AmmoCount::Ammo, 1);
  EXPECT_TRUE(Shooting::Fired) << "nothing consumes the request";
}

// The road of one shot on the game's own shooter: slide the aim, let the gun
// turn, fire; the bullet flies toward the aim point.
TEST(OneShot, FliesTowardTheAimPoint) {
  engine::Engine e(GameContent());
  Controller::ActiveGun = 1;
  Load(e, Scene({{{"template", "Shooter"}, {"name", "Shooter"}},
                 Node("Controls", {{{"type", "MoveAim"}, {"Aim", "Shooter/Aim"}, {"MoveSpeed", 3}}}),
                 Node("FireButton", {{{"type", "Shooting"}}})}));
  e.runFrames(2);
  // An argument of 1 moves the aim to the right and 0 stops it. One second at MoveSpeed 3 covers
  // about 3 units, and the tolerance of 0.15 allows for whole frames.
  e.find("Controls")->component<MoveAim>()->StartMoving(1);
  RealSeconds(e, 1.0);
  e.find("Controls")->component<MoveAim>()->StartMoving(0);
  RealSeconds(e, 1.0);  // the gun settles on the aim
  engine::Vec2 aim = e.find("Shooter/Aim")->position().xy();
  EXPECT_NEAR(aim.x, 3.0f, 0.15f);

  // This scene has no AmmoCount component to supply shots, so the shot is set by hand; without it
  // Fire would be refused.
  AmmoCount::Ammo = 1;
  e.find("FireButton")->component<Shooting>()->Fire();
  Steps(e, 1);
  auto shot = Named(e, "Bullet");
  ASSERT_EQ(shot.size(), 1u);
  engine::Vec2 v = VelocityOf(shot[0]);
  // Measured from the gun mount to the aim point. Both vectors have length 1, so their dot product
  // is the cosine of the angle between them, and 0.999 allows about 2.5 degrees.
  engine::Vec2 toAim = (aim - e.find("Shooter/GunMount")->position().xy()).normalized();
  EXPECT_GT(Dot(v.normalized(), toAim), 0.999f);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
}

}  // namespace
}  // namespace game::shootingtest
