// Secret levels: unlocking on entry, the menu page, the horseshoe's crate
// check and the win.
#include <gtest/gtest.h>

#include "level/KillEnemy.h"
#include "LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "menu/BackGrounds.h"
#include "menu/MenuMater.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

using namespace game;
using leveltest::BreakCrate;
using leveltest::LevelEngine;

namespace {

constexpr int kSecret = 4;

}  // namespace

TEST(SecretLevelMaster, EnteringUnlocksTheLevelAndPointsTheMenuAtItsPage) {
  {
    LevelEngine t(leveltest::Level(leveltest::SecretMaster(kSecret)), [] {
      SecretLevelMaster::CrateDestroyed = 9;
      SecretLevelMaster::gotHorseShoe = true;
      SecretLevelMaster::GotGem = true;
      MenuMater::ActiveScreen = 3;
      MenuMater::ActiveLevels = 2;
    });
    EXPECT_TRUE(Controller::UnlockedSecret[kSecret]);
    EXPECT_EQ(SecretLevelMaster::CrateDestroyed, 0);
    EXPECT_EQ(SecretLevelMaster::Level, kSecret);
    EXPECT_EQ(SecretLevelMaster::CrateNumber, 2);
    EXPECT_EQ(SecretLevelMaster::Gem, 14);
    EXPECT_FALSE(SecretLevelMaster::gotHorseShoe);
    EXPECT_FALSE(SecretLevelMaster::GotGem);
    EXPECT_EQ(MenuMater::ActiveScreen, 11);
    EXPECT_EQ(MenuMater::ActiveLevels, 11);
    EXPECT_EQ(BackGrounds::ActBG, 4);
    EXPECT_EQ(KillEnemy::LevelType, 1);
    EXPECT_EQ(Shooting::LevelType, 1);
  }
  // Left without a win: still unlocked, nothing else recorded.
  EXPECT_TRUE(Controller::UnlockedSecret[kSecret]);
  EXPECT_EQ(Controller::HorseShoes, 0);
  EXPECT_FALSE(Controller::HorseShoe[kSecret]);
}

TEST(SecretLevelMaster, ClearingTheCratesReleasesTheHorseShoeWhichTheWinRecordsOnce) {
  const auto scene = leveltest::Level(leveltest::SecretMaster(kSecret, {{"Crates", 2}}));
  LevelEngine t(scene);
  BreakCrate();
  EXPECT_FALSE(t.active("HorseShoe"));
  BreakCrate();
  EXPECT_TRUE(t.active("HorseShoe"));
  EXPECT_TRUE(SecretLevelMaster::gotHorseShoe);
  EXPECT_FALSE(t.active("Weird")) << "the regular master's check must not act in a secret level";

  SecretLevelMaster::GotGem = true;
  SecretLevelMaster::WinSecret();
  EXPECT_TRUE(Controller::HorseShoe[kSecret]);
  EXPECT_EQ(Controller::HorseShoes, 1);
  EXPECT_TRUE(Controller::Gems[14]);
  EXPECT_EQ(Controller::Plats + Controller::Golds + Controller::Silvers + Controller::Bronzes, 0);

  // Played again: the recorded horseshoe is not shown, and is not counted twice.
  t.load(scene);
  BreakCrate();
  BreakCrate();
  EXPECT_FALSE(t.active("HorseShoe"));
  EXPECT_FALSE(SecretLevelMaster::gotHorseShoe);
  SecretLevelMaster::WinSecret();
  EXPECT_EQ(Controller::HorseShoes, 1);
}

TEST(SecretLevelMaster, WinWithoutTheHorseShoeRecordsOnlyTheGemFound) {
  LevelEngine t(leveltest::Level(leveltest::SecretMaster(kSecret)));
  BreakCrate();
  SecretLevelMaster::WinSecret();
  EXPECT_FALSE(Controller::HorseShoe[kSecret]);
  EXPECT_EQ(Controller::HorseShoes, 0);
  EXPECT_FALSE(Controller::Gems[14]);
}

TEST(SecretLevelMaster, ChecksLeftFromAnEarlierSceneDoNothing) {
  // A secret level with one of its two crates broken, then a regular level:
  // the regular level's crate brings the secret counter to the count.
  LevelEngine t(leveltest::Level(leveltest::SecretMaster(kSecret, {{"Crates", 2}})));
  BreakCrate();
  t.load(leveltest::Level(leveltest::RegularMaster(2, {{"Crates", 5}})));
  BreakCrate();
  EXPECT_EQ(SecretLevelMaster::CrateDestroyed, 2);
  EXPECT_FALSE(SecretLevelMaster::gotHorseShoe);
  EXPECT_FALSE(t.active("HorseShoe"));

  // And the other way round: a regular level one crate short, then a secret level.
  t.load(leveltest::Level(leveltest::RegularMaster(2, {{"Crates", 2}})));
  BreakCrate();
  t.load(leveltest::Level(leveltest::SecretMaster(kSecret, {{"Crates", 9}})));
  BreakCrate();
  EXPECT_EQ(LevelMaster2::CrateDestroyed2, 2);
  EXPECT_FALSE(LevelMaster2::GotWeird);
  EXPECT_FALSE(t.active("Weird"));
}
