// Regular levels: level start, the weird thing's crate check and the grading
// by shots left; class-wide handles that go with their engine.
#include <gtest/gtest.h>

#include <optional>

#include "../support/GameLevelTest.h"
#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/YouWin.h"
#include "LevelFixture.h"
#include "shooting/AmmoCount.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

using namespace game;
using leveltest::BreakCrate;
using leveltest::LevelEngine;

namespace {

// One level index for the whole suite. It has a neighbour, level 8, which the grading test reads
// to see that no other level's star was set.
constexpr int kLevel = 7;

// Plays out a win without a shot or a defeated enemy. The count has to be set before GiveStar,
// because the grade depends on the ammunition left at that moment.
void Win(int shotsLeft) {
  AmmoCount::Ammo = shotsLeft;
  LevelMaster2::GiveStar();
}

}  // namespace

TEST(LevelMaster2, StartCopiesTheLevelAndClearsThePlay) {
  // The lambda runs after the fixture's reset and before the scene loads, so the values it leaves
  // can only be cleared by the level's own start. The two overrides differ from the fixture's
  // defaults of 3, which shows that they come from the scene.
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel, {{"PlatRequirement", 6}, {"Crates", 4}})), [] {
    KillEnemy::LevelType = 2;  // a space level came before
    Shooting::LevelType = 2;
    LevelMaster2::CrateDestroyed2 = 5;
    LevelMaster2::GotWeird = true;
    LevelMaster2::GotGem = true;
  });

  EXPECT_EQ(LevelMaster2::CrateDestroyed2, 0);
  EXPECT_EQ(LevelMaster2::Level, kLevel);
  EXPECT_EQ(LevelMaster2::PlatReq, 6);
  EXPECT_EQ(LevelMaster2::GoldReq, 2);
  EXPECT_EQ(LevelMaster2::SilverReq, 1);
  EXPECT_EQ(LevelMaster2::BronzeReq, 0);
  EXPECT_EQ(LevelMaster2::CrateNumber, 4);
  EXPECT_EQ(LevelMaster2::Gem, 12);
  EXPECT_FALSE(LevelMaster2::GotWeird);
  EXPECT_FALSE(LevelMaster2::GotGem);
  // A regular level after a space level shakes the camera again.
  EXPECT_EQ(KillEnemy::LevelType, 0);
  EXPECT_EQ(Shooting::LevelType, 0);
}

TEST(LevelMaster2, LevelNumberOutsideTheProgressArraysIsALoadError) {
  // Built by hand because LevelEngine reports every load error as a test failure, and here the
  // error is the expected result.
  engine::Engine e;
  leveltest::AddContent(e.content());
  std::vector<std::string> errors;
  EXPECT_FALSE(e.loadSceneJson(leveltest::Level(leveltest::RegularMaster(100)), "fixture", &errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("LevelNumber"), std::string::npos) << errors.front();
}

struct GradingCase {
  const char* name;
  int plat, gold, silver, bronze;  // requirements
  const char* held;                // tiers already earned: any of "PGSB"
  int shotsLeft;
  char awarded;                    // 'P', 'G', 'S', 'B' or 0
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// GradingCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GradingCase& c, std::ostream* os) { *os << c.name; }


class Grading : public testing::TestWithParam<GradingCase> {};

TEST_P(Grading, AwardsTheBestTierNotYetHeld) {
  const GradingCase& c = GetParam();
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(
      kLevel, {{"PlatRequirement", c.plat}, {"GoldReqRequirement", c.gold}, {"SilverRequirement", c.silver},
               {"BronzeRequirement", c.bronze}})));
  // References to the class-wide vectors and counters, so the same table sets up the held stars
  // before the win and reads the live results after it. They stay valid if grading resizes a
  // vector.
  struct Tier {
    char id;
    std::vector<bool>& flags;
    int& count;
  } tiers[] = {{'P', Controller::PlatStar, Controller::Plats},
               {'G', Controller::GoldStar, Controller::Golds},
               {'S', Controller::SilverStar, Controller::Silvers},
               {'B', Controller::BronzeStar, Controller::Bronzes}};
  // Flag and counter are set together, as an earlier win would have left them. Tiers not held keep
  // the zeros of the fixture's reset.
  for (Tier& tier : tiers)
    if (std::string(c.held).find(tier.id) != std::string::npos) {
      tier.flags[kLevel] = true;
      tier.count = 1;
    }

  Win(c.shotsLeft);

  // An award of 0 matches no tier id, so every tier must then be unchanged. With "P" held and 2
  // shots left, platinum stays at 1 and gold goes from 0 to 1.
  for (Tier& tier : tiers) {
    bool wasHeld = std::string(c.held).find(tier.id) != std::string::npos;
    bool won = tier.id == c.awarded;
    EXPECT_EQ(tier.flags[kLevel], wasHeld || won) << tier.id;
    EXPECT_EQ(tier.count, (wasHeld ? 1 : 0) + (won ? 1 : 0)) << tier.id;
    EXPECT_FALSE(tier.flags[kLevel + 1]) << tier.id << ": another level's star";
  }
}

// Platinum takes its requirement or more, gold and silver only the exact number, bronze its
// requirement or fewer. So with platinum held, 5 shots left against a gold requirement of 2 earn
// nothing, and 3 left between bronze 2 and silver 4 earn nothing either. A held tier is passed
// over, and a lower one is given only if its own rule fits: with gold and silver both at 1 and
// gold held, 1 left gives silver. The names become part of the test names, so they must be unique
// and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    LevelMaster2, Grading,
    testing::Values(
        GradingCase{"FreshExactlyGold", 3, 2, 1, 0, "", 2, 'G'},
        GradingCase{"FreshExactlyPlat", 3, 2, 1, 0, "", 3, 'P'},
        GradingCase{"FreshMoreThanPlatIsPlat", 3, 2, 1, 0, "", 5, 'P'},
        GradingCase{"FreshExactlySilver", 3, 2, 1, 0, "", 1, 'S'},
        GradingCase{"FreshNoneLeftIsBronze", 3, 2, 1, 0, "", 0, 'B'},
        GradingCase{"PlatHeldThreeLeftIsNothing", 3, 2, 1, 0, "P", 3, 0},
        GradingCase{"PlatHeldMoreThanGoldIsNotGold", 3, 2, 1, 0, "P", 5, 0},
        GradingCase{"PlatHeldTwoLeftIsGold", 3, 2, 1, 0, "P", 2, 'G'},
        GradingCase{"GoldHeldTwoLeftIsNothing", 3, 2, 1, 0, "G", 2, 0},
        GradingCase{"GoldHeldNoneLeftIsBronze", 3, 2, 1, 0, "G", 0, 'B'},
        GradingCase{"SilverHeldOneLeftIsNothing", 3, 2, 1, 0, "S", 1, 0},
        GradingCase{"AllHeldIsNothing", 3, 2, 1, 0, "PGSB", 3, 0},
        GradingCase{"BronzeIsAtMost", 5, 4, 3, 2, "", 1, 'B'},
        GradingCase{"BronzeAtItsRequirement", 5, 4, 3, 2, "", 2, 'B'},
        GradingCase{"AboveBronzeBelowSilverIsNothing", 6, 5, 4, 2, "", 3, 0},
        GradingCase{"GoldHeldFallsToSilverWhenEqual", 3, 1, 1, 0, "G", 1, 'S'}),
    [](const testing::TestParamInfo<GradingCase>& i) { return std::string(i.param.name); });

TEST(LevelMaster2, WinsOfOneLevelInARow) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel)));
  Win(2);
  EXPECT_TRUE(Controller::GoldStar[kLevel]);
  EXPECT_EQ(Controller::Golds, 1);
  Win(3);
  EXPECT_TRUE(Controller::PlatStar[kLevel]);
  EXPECT_EQ(Controller::Plats, 1);
  Win(3);
  // The third win finds platinum held, and 3 left is not exactly gold's 2, so the total stays at
  // one platinum and one gold.
  EXPECT_EQ(Controller::Plats + Controller::Golds + Controller::Silvers + Controller::Bronzes, 2);
}

TEST(LevelMaster2, WeirdThingAppearsOnExactlyTheCrateCountAndNeverPastIt) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel, {{"Crates", 3}})));
  BreakCrate();
  BreakCrate();
  EXPECT_FALSE(t.active("Weird"));
  EXPECT_FALSE(LevelMaster2::GotWeird);
  BreakCrate();
  EXPECT_TRUE(t.active("Weird"));
  EXPECT_TRUE(LevelMaster2::GotWeird);

  // Hidden by hand, so that a second release at a count of 4 against the required 3 would show.
  t.find("Weird")->setActive(false);  // picked up
  BreakCrate();                       // a fourth crate
  EXPECT_FALSE(t.active("Weird"));
}

TEST(LevelMaster2, NoCountedCratesNeverReleasesTheWeirdThing) {
  // BreakCrate counts before it checks, so the checks see 1 and 2 and never the 0 that would
  // match.
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel, {{"Crates", 0}})));
  BreakCrate();
  BreakCrate();
  EXPECT_FALSE(t.active("Weird"));
  EXPECT_FALSE(LevelMaster2::GotWeird);
}

TEST(LevelMaster2, WeirdThingAndGemAreRecordedOnceAcrossPlays) {
  const auto scene = leveltest::Level(leveltest::RegularMaster(kLevel, {{"Crates", 1}}));
  LevelEngine t(scene);
  BreakCrate();
  LevelMaster2::GotGem = true;
  Win(0);
  EXPECT_TRUE(Controller::Weird[kLevel]);
  EXPECT_EQ(Controller::Weirds, 1);
  // Gems are indexed by the master's GemID, 12 in the fixture, not by the level number.
  EXPECT_TRUE(Controller::Gems[12]);

  // The next play of the level shows the weird thing again, but the count stays.
  t.load(scene);
  // Loading again does not reset the class-wide fields, so the recorded progress survives while
  // the level's start clears the play's own flags.
  EXPECT_FALSE(t.active("Weird"));
  EXPECT_FALSE(LevelMaster2::GotWeird);
  BreakCrate();
  EXPECT_TRUE(t.active("Weird"));
  Win(0);
  EXPECT_EQ(Controller::Weirds, 1);
}

TEST(LevelMaster2, WinWithoutClearingTheCratesRecordsNoWeirdThing) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel, {{"Crates", 3}})));
  BreakCrate();
  Win(2);
  EXPECT_FALSE(Controller::Weird[kLevel]);
  EXPECT_EQ(Controller::Weirds, 0);
  EXPECT_FALSE(Controller::Gems[12]);
}

TEST(LevelMaster2, GradingASaveWithShortArraysGrowsThem) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel)));
  Controller::GoldStar = std::vector<bool>(3, false);  // read from an old save file
  Win(2);
  // An assertion that stops the test, since reading index 7 of a vector still 3 long would be
  // undefined behaviour.
  ASSERT_GT(Controller::GoldStar.size(), static_cast<size_t>(kLevel));
  EXPECT_TRUE(Controller::GoldStar[kLevel]);
  EXPECT_EQ(Controller::Golds, 1);
}

namespace {

// A class-wide handle goes with its engine: the next engine, built where the
// last one was, never finds an object of its own through it (the weird thing's
// handle once led a secret level's crates into the menu's objects), and a
// reset to start-up state empties it.
class ClassWideHandles : public testsupport::GameLevelTest {};

TEST_F(ClassWideHandles, GoWithTheirEngineAndWithAReset) {
  struct Case {
    const char* what;
    int scene;
    engine::ObjectRef* handle;
  };
  for (Case c : {Case{"LevelMaster2.WeirdThing", 1, &LevelMaster2::WeirdThing},
                 Case{"SecretLevelMaster.HorseShoe", 41, &SecretLevelMaster::HorseShoe},
                 Case{"YouWin.YouWinUI", 1, &YouWin::YouWinUI},
                 Case{"AmmoCount.AmmoCountDisplay", 1, &AmmoCount::AmmoCountDisplay}}) {
    SCOPED_TRACE(c.what);
    // The optional builds each engine in the same storage, so the second has the address of the
    // first and a stale handle could not be told apart by address alone.
    std::optional<engine::Engine> e;
    e.emplace(GameContent());
    Open(*e, c.scene);
    // Without a filled handle here, the emptiness checks below would pass without proving
    // anything.
    ASSERT_TRUE(*c.handle);
    e.reset();
    e.emplace(GameContent());
    Open(*e, 0);  // the menu: plenty of objects, none of them the level's
    EXPECT_FALSE(*c.handle) << "led into the next engine";
    // Fills the handle again, so the reset is tested on its own while the engine and its objects
    // are still alive.
    Open(*e, c.scene);
    ASSERT_TRUE(*c.handle);
    engine::Registry::Get().resetClassFields();
    EXPECT_FALSE(*c.handle) << "missed by the reset";
  }
}

}  // namespace
