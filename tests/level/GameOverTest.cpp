// The game-over test and the two screens the components register class-wide.
#include <gtest/gtest.h>

#include "level/GameOver.h"
#include "level/KillEnemy.h"
#include "LevelFixture.h"
#include "level/YouWin.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

using namespace game;
using leveltest::LevelEngine;

// How far the fight has gone before the game-over check runs. With three hit points the test turns
// these into 0, 1 and 3 bullet hits.
enum class Enemy { Untouched, Wounded, Defeated };

// One row of the table: the counters and enemy state at the moment of the check, and whether the
// screen must then be up. Counters may be negative; the row with -1 and -2 expects the same as
// zero.
struct OverCase {
  const char* name;
  int ammo;
  int liveProjectiles;
  Enemy enemy;
  bool shown;
};
// GoogleTest finds this overload by argument type and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }


class GameOverTest : public testing::TestWithParam<OverCase> {};

// The enemy is brought to its state by real hits through its trigger: three
// hit points, so one bullet wounds it and three defeat it.
TEST_P(GameOverTest, ShowsTheScreenOnlyWhenNothingIsLeftAndTheEnemyStands) {
  const OverCase& c = GetParam();
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/3, /*startHP=*/3));
  const int hits = c.enemy == Enemy::Untouched ? 0 : c.enemy == Enemy::Wounded ? 1 : 3;
  for (int i = 0; i < hits; ++i) {
    // Bullets enter at x -0.3, 0 and 0.3, each with a step of its own, so the hits land one after
    // another.
    t.spawn("Bullet", -0.3f + 0.3f * static_cast<float>(i), 0);
    t.step();
  }
  // Defeated() is asked rather than IsAlive, which already turns false at the first wound.
  ASSERT_EQ(KillEnemy::Defeated(), c.enemy == Enemy::Defeated);
  // The counters are set only after the hits, so nothing the bullets did to them can leak into the
  // case.
  AmmoCount::Ammo = c.ammo;
  ActiveBullets::ActBullets = c.liveProjectiles;
  GameOver::Over();
  EXPECT_EQ(t.active("Canvas/GameOverScreen"), c.shown);
  // The test itself changes no counter and no time setting.
  EXPECT_EQ(AmmoCount::Ammo, c.ammo);
  EXPECT_EQ(ActiveBullets::ActBullets, c.liveProjectiles);
  EXPECT_EQ(t.e.time().timeScale, 1.0f);
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(GameOver, GameOverTest,
                         testing::Values(OverCase{"NothingLeft", 0, 0, Enemy::Untouched, true},
                                         OverCase{"BelowZeroCountsAsNothing", -1, -2, Enemy::Untouched, true},
                                         OverCase{"AShotLeft", 1, 0, Enemy::Untouched, false},
                                         OverCase{"AProjectileAlive", 0, 1, Enemy::Untouched, false},
                                         OverCase{"WoundedEnemyNothingLeft", 0, 0, Enemy::Wounded, true},
                                         OverCase{"WoundedEnemyAProjectileAlive", 0, 1, Enemy::Wounded, false},
                                         OverCase{"WoundedEnemyAShotLeft", 2, 0, Enemy::Wounded, false},
                                         OverCase{"DefeatedEnemyNothingLeft", 0, 0, Enemy::Defeated, false}),
                         [](const testing::TestParamInfo<OverCase>& i) { return std::string(i.param.name); });

TEST(GameOver, TheLastProjectileEndingAfterAnAmmoBoxRefillIsNoGameOver) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/0));
  // Neither call sees both counters at zero: the first finds ammo 0 with 1 projectile, the second
  // ammo 2 with 0.
  ActiveBullets::ActBullets = 1;
  GameOver::Over();  // another projectile ended while this one flies
  AmmoCount::Ammo += 2;  // it opens a box
  ActiveBullets::ActBullets -= 1;
  GameOver::Over();
  EXPECT_FALSE(t.active("Canvas/GameOverScreen"));
}

TEST(GameOver, ScreensAreThoseOfTheLatestLevel) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/0));
  auto scene = leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/0);
  // Renaming the canvas means each component's path to it must be changed too, as below.
  scene["objects"][0]["name"] = "Canvas2";
  for (auto& c : scene["objects"][1]["components"]) {
    if (c["type"] == "GameOver") c["GameOver1"] = "Canvas2/GameOverScreen";
    if (c["type"] == "YouWin") c["YouWinUI2"] = "Canvas2/WinScreen";
    if (c["type"] == "AmmoCount") c["AmmoCountDisplay1"] = "Canvas2/AmmoCountImage", c["BulletDisplay1"] = "Canvas2/BulletImage";
  }
  t.load(scene);
  GameOver::Over();
  YouWin::YouWinFunct();
  // The win screen is checked only once the settle time has run.
  t.seconds(YouWin::kSettleSeconds);
  EXPECT_TRUE(t.active("Canvas2/GameOverScreen"));
  EXPECT_TRUE(t.active("Canvas2/WinScreen"));
}
