// Both ammunition boxes, opened by real projectiles entering their triggers.
#include <gtest/gtest.h>

#include "../level/LevelFixture.h"
#include "platform/ui/Image.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoBox.h"
#include "shooting/AmmoCount.h"
#include "shooting/MetalAmmoBox.h"
#include "shooting/PlayerWeapon.h"

using namespace game;
using engine::Json;
using leveltest::CountPicture;
using leveltest::LevelEngine;

namespace {

// Height of the box centre. Projectiles spawned at this height and near x = 0 start inside its 1
// by 1 trigger, so a single step is enough for the entry.
constexpr float kBoxY = 5;

// A level with one box of `kind` above the enemy: the trigger on the box,
// the effect point beside it.
Json LevelWithBox(const std::string& kind, int amount, int ammoLevel) {
  // Starts from the regular level with one master. The ammoLevel value is the shot count before
  // the box opens, which the tests compare with the count afterwards.
  Json scene = leveltest::Level(leveltest::RegularMaster(1), ammoLevel, /*startHP=*/5);
  Json box = {{"type", kind},
              {"AmmoObject", "Box"},
              {"AmmoPrefab", "Pickup"},
              {"Position", "Box/EffectPoint"},
              {"AmmoAmmount", amount}};
  // The two kinds name their bullet picture under different keys, and each shows its own sprite.
  box[kind == "AmmoBox" ? "Display" : "FireBulletDisplay"] = kind == "AmmoBox" ? "NormalBullets" : "FireBullets";
  // The point is a child of the box, so its offset of 0.5 puts it at (0.5, 5) in the world. The
  // tilt of 30 degrees lets a test see that the pickup takes the rotation as well as the position.
  Json effectPoint = leveltest::At(leveltest::Node("EffectPoint"), 0.5f, 0);
  effectPoint["rotation"] = 30;
  scene["objects"].push_back(leveltest::At(
      leveltest::Node("Box", {{{"type", "BoxCollider"}, {"size", {1, 1}}, {"isTrigger", true}}, box}, {effectPoint}),
      0, kBoxY));
  return scene;
}

std::string CountShown(LevelEngine& t) {
  return t.component<engine::Image>("Canvas/AmmoCountImage")->shownSprite().name;
}
std::string BulletShown(LevelEngine& t) {
  return t.component<engine::Image>("Canvas/BulletImage")->shownSprite().name;
}
// Looks at the top level objects only, which is where the boxes' pickups appear. Each name that
// matches adds one.
int Pickups(LevelEngine& t) {
  int n = 0;
  for (engine::Object* o : t.e.roots()) n += o->name() == "Pickup";
  return n;
}

}  // namespace

TEST(AmmoBox, AddsItsShotsAndGoesBackToNormalBullets) {
  LevelEngine t(LevelWithBox("AmmoBox", 2, 3));
  // Starts on the other bullet type, so that the switch to normal bullets can be seen.
  PlayerWeapon::BulletType = "fire";
  // Set by hand to stand for the one projectile in flight. The last check needs it unchanged after
  // the box has opened.
  ActiveBullets::ActBullets = 1;
  engine::ObjectRef bullet = t.spawn("Bullet", 0, kBoxY);
  t.step();

  EXPECT_EQ(AmmoCount::Ammo, 5);
  EXPECT_EQ(PlayerWeapon::BulletType, "Normal");
  EXPECT_EQ(BulletShown(t), "NormalBullets");
  EXPECT_EQ(CountShown(t), CountPicture(5));
  EXPECT_EQ(t.find("Box"), nullptr) << "removed at the end of the frame";
  ASSERT_EQ(Pickups(t), 1);
  // The pickup is created after everything else, so it is the last of the roots.
  engine::Object* pickup = t.e.roots().back();
  EXPECT_NEAR(pickup->position().x, 0.5f, 1e-4);
  EXPECT_NEAR(pickup->position().y, kBoxY, 1e-4);
  EXPECT_NEAR(pickup->rotation(), 30, 1e-3);
  // The projectile flies on and still counts.
  EXPECT_TRUE(bullet);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
}

TEST(MetalAmmoBox, ReplacesTheShotsAndSwitchesToFireBullets) {
  // The level starts with more shots than the box holds, so replacing (3) can be told from adding
  // (8) and from keeping the larger count (5).
  LevelEngine t(LevelWithBox("MetalAmmoBox", 3, 5));
  PlayerWeapon::BulletType = "Normal";
  t.spawn("Bullet", 0, kBoxY);
  t.step();

  EXPECT_EQ(AmmoCount::Ammo, 3);
  EXPECT_EQ(PlayerWeapon::BulletType, "fire");
  EXPECT_EQ(BulletShown(t), "FireBullets");
  EXPECT_EQ(CountShown(t), CountPicture(3));
  EXPECT_EQ(t.find("Box"), nullptr);
  EXPECT_EQ(Pickups(t), 1);
}

// One projectile or blast meeting one kind of box. The entering field is the name of the template
// to spawn, and opens says whether the box should react.
struct OpenCase {
  const char* name;
  const char* box;
  const char* entering;
  bool opens;
};
// GoogleTest finds this by argument type and prints the case name in its messages instead of the
// raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }


class AmmoBoxOpening : public testing::TestWithParam<OpenCase> {};

TEST_P(AmmoBoxOpening, ByTag) {
  const OpenCase& c = GetParam();
  LevelEngine t(LevelWithBox(c.box, 4, 1));
  // Cleared first, so that having any value afterwards means that a box has set it.
  PlayerWeapon::BulletType = std::nullopt;
  t.spawn(c.entering, 0, kBoxY);
  t.step();
  EXPECT_EQ(t.find("Box") == nullptr, c.opens);
  EXPECT_EQ(PlayerWeapon::BulletType.has_value(), c.opens);
  // With 1 shot at the start and 4 in the box, the normal box gives 1 + 4 = 5 and the metal one
  // gives 4. A box that stays shut leaves 1.
  EXPECT_EQ(AmmoCount::Ammo, c.opens ? (std::string(c.box) == "AmmoBox" ? 5 : 4) : 1);
  EXPECT_EQ(CountShown(t), CountPicture(c.opens ? AmmoCount::Ammo : 1));
  EXPECT_EQ(Pickups(t), c.opens ? 1 : 0);
}

// An explosion opens both kinds, a fire bullet only the normal one and a rocket neither. The case
// names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    AmmoBoxes, AmmoBoxOpening,
    testing::Values(OpenCase{"NormalByFireBullet", "AmmoBox", "FireBullet", true},
                    OpenCase{"NormalByExplosion", "AmmoBox", "TNTArea", true},
                    OpenCase{"NormalNotByRocket", "AmmoBox", "Rocket", false},
                    OpenCase{"NormalNotByUntagged", "AmmoBox", "Pebble", false},
                    OpenCase{"MetalNotByFireBullet", "MetalAmmoBox", "FireBullet", false},
                    OpenCase{"MetalByExplosion", "MetalAmmoBox", "TNTArea", true},
                    OpenCase{"MetalNotByRocket", "MetalAmmoBox", "Rocket", false}),
    [](const testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

// The normal case goes from 3 to 3 + 2 + 2 = 7, while the metal case is set to 3 twice and stays
// at 3.
struct TwoEntriesCase {
  const char* name;
  const char* box;
  int amount, ammoLevel;
  int ammoAfter;  // the normal box adds its shots twice, the metal one replaces the count twice
};
void PrintTo(const TwoEntriesCase& c, std::ostream* os) { *os << c.name; }

class TwoProjectilesInOneStep : public testing::TestWithParam<TwoEntriesCase> {};

// The box goes only at the end of the frame, so each entry before then opens it.
TEST_P(TwoProjectilesInOneStep, EachOpensTheBox) {
  const TwoEntriesCase& c = GetParam();
  LevelEngine t(LevelWithBox(c.box, c.amount, c.ammoLevel));
  // The box reaches 0.5 to each side, so bullets at -0.3 and 0.3 are both inside it in the same
  // step.
  t.spawn("Bullet", -0.3f, kBoxY);
  t.spawn("Bullet", 0.3f, kBoxY);
  t.step();
  EXPECT_EQ(AmmoCount::Ammo, c.ammoAfter);
  EXPECT_EQ(CountShown(t), CountPicture(c.ammoAfter));
  // One pickup for each entry shows that the whole opening ran twice, which the metal box's count
  // alone could not show.
  EXPECT_EQ(Pickups(t), 2);
  EXPECT_EQ(t.find("Box"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    AmmoBoxes, TwoProjectilesInOneStep,
    testing::Values(TwoEntriesCase{"NormalAddsTwice", "AmmoBox", 2, 3, 7},
                    TwoEntriesCase{"MetalStillReplaces", "MetalAmmoBox", 3, 5, 3}),
    [](const testing::TestParamInfo<TwoEntriesCase>& i) { return std::string(i.param.name); });
