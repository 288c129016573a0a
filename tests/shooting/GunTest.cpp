// The gun family: what one shot of each gun spawns, plays and pushes, and how
// the guns follow the bullet type.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ShootingFixture.h"
#include "shooting/Gun.h"
#include "shooting/PlayerWeapon.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

namespace game::shootingtest {
namespace {

// The angle is measured from the +x axis and lies between -180 and 180, so callers that compare it
// with a rotation at other angles pass the difference through WrapDegrees.
float DirectionDegrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRadToDeg; }

// Live projectiles in spawn order.
std::vector<engine::Object*> Projectiles(const engine::Engine& e) {
  std::vector<engine::Object*> out;
  for (engine::Object* o : e.allObjects()) {
    const std::string& tag = o->tag();
    // Shots are matched by tag, so differently named ones such as Nail or LaserBolt are found as
    // well. Objects with a parent are left out so that a tagged part of something else does not
    // count as a shot.
    if (!o->parent() && !o->destroyRequested() && (tag == "Bullet" || tag == "FireBullet" || tag == "Rocket"))
      out.push_back(o);
  }
  return out;
}

// Every gun of the game's content, placed by its selection id and fired once.
TEST(Guns, EachGunFiresItsOwnShot) {
  struct Row {
    int id;
    int projectiles;
    const char* projectile;
    const char* flash;  // "" for none
    const char* sound;  // played by the gun in the step of the shot; "" for none
  };
  const Row rows[] = {
      {1, 1, "Bullet", "MuzzleFlash", "PistolShot"},
      {2, 3, "Bullet", "ShotGunFlash", "ShotGunBlast"},
      {3, 2, "RevolverBullet", "RevolverFlash", "RevolverShot"},
      {4, 1, "StarBullet", "StarCannonFlash", ""},
      {5, 3, "Bullet", "M16Flash", "M16Burst"},
      {6, 1, "SniperBullet", "SniperFlash", "SniperShot"},
      {7, 1, "Rocket", "BazookaFlash", ""},
      {8, 1, "LaserBolt", "LaserFlash", ""},
      {9, 5, "Nail", "NailStarFlash", "NailStarShot"},
      {10, 1, "BassNote", "", "BassNote1"},
      {11, 1, "WoolBullet", "", "WoolBallPop"},
      {12, 1, "RainbowBullet", "RainbowGunFlash", "RainbowShot"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("ActiveGun " + std::to_string(r.id));
    engine::Engine e(GameContent());
    // The selection is static and outlives each row's engine, so it has to be set before the scene
    // with the Shooter loads.
    Controller::ActiveGun = r.id;
    Load(e, Scene({{{"template", "Shooter"}, {"name", "Shooter"}}}));
    // Two frames of zero length let the Shooter and the gun it places start before BulletPerShot
    // is read and a shot is requested.
    e.runFrame(0);
    e.runFrame(0);
    EXPECT_EQ(Shooting::BulletPerShot, r.projectiles);
    // Counting the clips here keeps sounds from the start-up out of the comparison below.
    size_t sounds = e.audio().played().size();

    Shooting::Fired = true;
    Steps(e, 1);
    EXPECT_FALSE(Shooting::Fired);
    auto shot = Projectiles(e);
    ASSERT_EQ(shot.size(), static_cast<size_t>(r.projectiles));
    for (engine::Object* p : shot) EXPECT_EQ(p->name(), r.projectile);
    // The first character decides: a row with "" expects no flash. In the same way a row with an
    // empty sound expects an empty list, so an unexpected clip fails the test too.
    EXPECT_EQ(Named(e, r.flash).size(), *r.flash ? 1u : 0u);
    std::vector<std::string> expected;
    if (*r.sound) expected.push_back(r.sound);
    EXPECT_EQ(PlayedSince(e, sounds), expected);
  }
}

// A fixture gun spawned alone, turned by `rotation`, of the game's content or a fixture.
class GunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    AddFixtureShots(e.content());
    e.content().addTemplate("TestPistol", FixturePistol());
  }
  // Loading an empty scene first clears what an earlier call placed or fired, which lets a test
  // call this in a loop and still count shots from zero. The frame of zero length starts the gun
  // before anyone sets its fields or fires it.
  engine::Object* Place(const std::string& templ, float rotation = 0) {
    Load(e, Scene(Json::array()));
    gun = Spawn(e, templ, {0, 0}, rotation);
    e.runFrame(0);
    return gun.get();
  }
  // The gun answers the request within this one physics step, so velocities and rotations read
  // right afterwards are still those of the launch.
  void Shoot() {
    Shooting::Fired = true;
    Steps(e, 1);
  }
  engine::Engine e{GameContent()};
  engine::ObjectRef gun;
};

TEST_F(GunFixture, NailStarNailsFlyParallelAlongTheFirstFirePoint) {
  engine::Object* star = Place("NailStar", 30);
  Shoot();
  auto nails = Named(e, "Nail");
  ASSERT_EQ(nails.size(), 5u);
  float first = star->child("FirePoint1")->rotation();
  std::vector<float> turns;
  for (engine::Object* nail : nails) {
    EXPECT_NEAR(DirectionDegrees(VelocityOf(nail)), first, 1.0f) << "launched along firePoint1";
    // Equal components mean equal speed as well as equal direction, although the nails themselves
    // are turned differently.
    EXPECT_NEAR(VelocityOf(nail).x, VelocityOf(nails[0]).x, 1e-3f);
    EXPECT_NEAR(VelocityOf(nail).y, VelocityOf(nails[0]).y, 1e-3f);
    turns.push_back(nail->rotation());
  }
  // Each nail keeps the turn of the point it was spawned at.
  for (int i = 0; i < 5; ++i) {
    float point = star->child("FirePoint" + std::to_string(i + 1))->rotation();
    bool matched = false;
    // Any nail may match, so the spawn order does not matter. Wrapping makes 359 and -1 degrees
    // count as the same turn.
    for (float t : turns) matched = matched || std::abs(engine::WrapDegrees(t - point)) < 0.5f;
    EXPECT_TRUE(matched) << "no nail turned like FirePoint" << i + 1;
  }
}

TEST_F(GunFixture, ShotGunPelletsFlyAlongTheirOwnFirePoints) {
  engine::Object* shotgun = Place("ShotGun", 90);
  Shoot();
  auto pellets = Named(e, "Bullet");
  ASSERT_EQ(pellets.size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    engine::Object* point = shotgun->child("FirePoint" + std::to_string(i));
    // Counting the pellets per point avoids relying on spawn order. A count of one at each of the
    // three points also rules out two pellets sharing a direction.
    int along = 0;
    for (engine::Object* p : pellets)
      if (std::abs(engine::WrapDegrees(DirectionDegrees(VelocityOf(p)) - point->rotation())) < 1.0f) ++along;
    EXPECT_EQ(along, 1) << "FirePoint" << i;
  }
}

TEST_F(GunFixture, PushIsBulletForceAlongTheFirePoint) {
  struct Case {
    float force;
    engine::Vec2 velocity;
  };
  // At 90 degrees the muzzle's right direction points up, so a force of 20 becomes the velocity
  // (0, 20). The value 3 shows that the field is really read, and 0 that the spawn does not depend
  // on the push.
  for (Case c : {Case{20, {0, 20}}, Case{3, {0, 3}}, Case{0, {0, 0}}}) {
    SCOPED_TRACE(c.force);
    engine::Object* pistol = Place("TestPistol", 90);
    pistol->component<Pistol>()->bulletForce = c.force;
    Shoot();
    auto shot = Named(e, "TestBullet");
    ASSERT_EQ(shot.size(), 1u) << "spawned even without a push";
    EXPECT_NEAR(VelocityOf(shot[0]).x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(VelocityOf(shot[0]).y, c.velocity.y, 1e-3f);
  }
}

TEST(Guns, DefaultPushIsTwentyAndSixForTheRevolver) {
  for (const GunTraits& t : kGunTraits) {
    SCOPED_TRACE(std::string(t.name));
    const engine::ComponentClass* cls = engine::Registry::Get().find(std::string(t.name));
    ASSERT_NE(cls, nullptr) << "registered under its own name";
    // The component is created bare, without an object or template, so bulletForce still holds the
    // default from the code and not a value from the content.
    std::unique_ptr<engine::Component> made = cls->create();
    auto* g = dynamic_cast<Gun*>(made.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bulletForce, t.name == "Revolver" ? 6.0f : 20.0f);
  }
}

TEST_F(GunFixture, BulletTypeSwapsAfterTheShotOfTheSameStep) {
  Place("TestPistol");
  auto lastShot = [&] {
    auto all = Projectiles(e);
    // Earlier shots stay in the scene during this test, so the last one in spawn order is the
    // newest.
    return all.empty() ? std::string() : all.back()->name();
  };
  PlayerWeapon::BulletType = "fire";
  Shoot();  // fired before the swap
  EXPECT_EQ(lastShot(), "TestBullet");
  Shoot();
  EXPECT_EQ(lastShot(), "TestFireBullet");

  PlayerWeapon::BulletType = "Normal";
  Shoot();
  EXPECT_EQ(lastShot(), "TestFireBullet");
  Shoot();
  EXPECT_EQ(lastShot(), "TestBullet");

  // Neither value: the last choice stays.
  PlayerWeapon::BulletType = "fire";
  // This step without a shot lets the swap to fire happen, so the loop starts from a known choice.
  Steps(e, 1);
  // "Fire" differs from "fire" only in its capital, so the match is case-sensitive; the empty
  // optional stands for no type at all.
  for (std::optional<std::string> other : {std::optional<std::string>("Fire"), std::optional<std::string>()}) {
    PlayerWeapon::BulletType = other;
    // Since a swap only shows in the shot of a later step, the new value needs a step of its own.
    // Without it the shot would use the old choice whatever the value did.
    Steps(e, 1);
    Shoot();
    EXPECT_EQ(lastShot(), "TestFireBullet");
  }
}

TEST_F(GunFixture, BazookaAndLaserRifleIgnoreTheBulletType) {
  for (const char* name : {"Bazooka", "LaserRifle"}) {
    SCOPED_TRACE(name);
    engine::Object* g = Place(name);
    std::string before = dynamic_cast<Gun*>(g->componentByClass(name))->bulletPrefab.name;
    PlayerWeapon::BulletType = "fire";
    // These steps give a swap ample time to happen, so an unchanged prefab shows that the type is
    // ignored and not merely late.
    Steps(e, 2);
    Shoot();
    auto shot = Projectiles(e);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_EQ(shot[0]->name(), before);
  }
}

TEST_F(GunFixture, BassPlaysItsEightNotesInTurnAndFiresUnrotated) {
  engine::Object* bass = Place("Bass", 30);
  size_t from = e.audio().played().size();
  // Nine shots are one more than the tune has notes, so the last one must wrap around to note 1.
  for (int i = 0; i < 9; ++i) Shoot();
  std::vector<std::string> expected;
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 1}) expected.push_back("BassNote" + std::to_string(n));
  EXPECT_EQ(PlayedSince(e, from), expected);

  auto notes = Named(e, "BassNote");
  ASSERT_EQ(notes.size(), 9u);
  engine::Object* last = notes.back();
  // A tenth shot is examined because it is only one step old, before later motion could turn it.
  // Its rotation is 0 while its velocity follows the turned fire point.
  Shoot();
  engine::Object* newest = Named(e, "BassNote").back();
  ASSERT_NE(newest, last);
  EXPECT_NEAR(newest->rotation(), 0.0f, 1e-4f) << "spawned unrotated";
  EXPECT_NEAR(DirectionDegrees(VelocityOf(newest)), bass->child("FirePoint1")->rotation(), 1.0f);
}

TEST_F(GunFixture, BassWithAShortTuneLeavesTheMissingNotesSilent) {
  Json bass = {{"name", "ShortBass"},
               {"components",
                {{{"type", "AudioSource"}},
                 {{"type", "Bass"},
                  {"firePoint1", "Neck"},
                  {"bulletPrefab", "TestBullet"},
                  {"fireBulletPrefab", "TestFireBullet"},
                  {"Notes", {"Bang", "Bang"}}}}},
               {"children", {{{"name", "Neck"}, {"position", {1, 0}}}}}};
  e.content().addTemplate("ShortBass", bass);
  Place("ShortBass");
  size_t from = e.audio().played().size();
  // The position in the tune runs over eight notes even though the list holds two: shots 1 and 2
  // sound, 3 to 8 are silent, and shot 9 is back at note 1. All nine still spawn a bullet.
  for (int i = 0; i < 9; ++i) Shoot();
  EXPECT_EQ(PlayedSince(e, from).size(), 3u) << "notes 1, 2 and the ninth shot's 1";
  EXPECT_EQ(Named(e, "TestBullet").size(), 9u);
}

}  // namespace
}  // namespace game::shootingtest
