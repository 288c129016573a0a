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

struct OverCase {
  const char* name;
  int ammo;
  int liveProjectiles;
  bool enemyUntouched;
  bool shown;
};
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }


class GameOverTest : public testing::TestWithParam<OverCase> {};

TEST_P(GameOverTest, ShowsTheScreenOnlyWhenAllThreeHold) {
  const OverCase& c = GetParam();
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1)));
  AmmoCount::Ammo = c.ammo;
  ActiveBullets::ActBullets = c.liveProjectiles;
  KillEnemy::IsAlive = c.enemyUntouched;
  GameOver::Over();
  EXPECT_EQ(t.active("Canvas/GameOverScreen"), c.shown);
  // The test itself changes no counter and no time setting.
  EXPECT_EQ(AmmoCount::Ammo, c.ammo);
  EXPECT_EQ(ActiveBullets::ActBullets, c.liveProjectiles);
  EXPECT_EQ(t.e.time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(GameOver, GameOverTest,
                         testing::Values(OverCase{"NothingLeft", 0, 0, true, true},
                                         OverCase{"BelowZeroCountsAsNothing", -1, -2, true, true},
                                         OverCase{"AShotLeft", 1, 0, true, false},
                                         OverCase{"AProjectileAlive", 0, 1, true, false},
                                         OverCase{"EnemyHurt", 0, 0, false, false}),
                         [](const testing::TestParamInfo<OverCase>& i) { return std::string(i.param.name); });

TEST(GameOver, TheLastProjectileEndingAfterAnAmmoBoxRefillIsNoGameOver) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/0));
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
  scene["objects"][0]["name"] = "Canvas2";
  for (auto& c : scene["objects"][1]["components"]) {
    if (c["type"] == "GameOver") c["GameOver1"] = "Canvas2/GameOverScreen";
    if (c["type"] == "YouWin") c["YouWinUI2"] = "Canvas2/WinScreen";
    if (c["type"] == "AmmoCount") c["AmmoCountDisplay1"] = "Canvas2/AmmoCountImage", c["BulletDisplay1"] = "Canvas2/BulletImage";
  }
  t.load(scene);
  GameOver::Over();
  YouWin::YouWinFunct();
  t.seconds(YouWin::kSettleSeconds);
  EXPECT_TRUE(t.active("Canvas2/GameOverScreen"));
  EXPECT_TRUE(t.active("Canvas2/WinScreen"));
}
