// The win screen waits for the scene to settle; the grading does not.
#include <gtest/gtest.h>

#include "../support/GameLevelTest.h"
#include "LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "level/YouWin.h"
#include "state/Controller.h"
#include "state/SaveSystem.h"

using namespace game;
using leveltest::LevelEngine;

namespace {

// Serves as the level number of regular and secret masters alike, and as the index into PlatStar.
constexpr int kLevel = 7;

TEST(YouWin, TheScreenShowsAboutASecondAfterTheDefeatWhichGradesAtOnce) {
  // Two shots left is exactly the fixture's gold requirement, hence the one gold star expected
  // below.
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
  t.spawn("Bullet");
  t.step();
  // Read after the step that defeats the enemy, in unscaled time, so the delay measured below is
  // in real seconds whatever the time scale does.
  const double defeatedAt = t.e.time().unscaledTime;
  ASSERT_TRUE(YouWin::Won());
  EXPECT_EQ(Controller::Golds, 1) << "graded in the defeat's frame";
  EXPECT_FALSE(t.active("Canvas/WinScreen"));

  t.seconds(0.9);
  EXPECT_FALSE(t.active("Canvas/WinScreen")) << "the explosion still plays";
  while (!t.active("Canvas/WinScreen") && t.e.time().unscaledTime < defeatedAt + 3) t.e.runFrame();
  // The loop before this advances single frames to find the one that shows the screen. Its limit
  // of 3 seconds keeps it finite if the screen never comes, and the upper bound of 2.0 then fails
  // the test.
  const double shownAfter = t.e.time().unscaledTime - defeatedAt;
  EXPECT_GE(shownAfter, 0.9);
  EXPECT_LE(shownAfter, 2.0);
  EXPECT_EQ(Controller::Golds, 1) << "showing the screen grades nothing";
}

TEST(YouWin, APauseOrSlowTimeDoesNotHoldTheScreenBack) {
  // Counted in scaled time, the wait would never end at 0 and would take about 33 times as long at
  // 0.03 (1 / 0.03).
  for (float scale : {0.0f, 0.03f}) {
    SCOPED_TRACE(scale);
    LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
    t.spawn("Bullet");
    t.step();
    ASSERT_TRUE(YouWin::Won());
    t.e.time().timeScale = scale;  // paused, or slowed again right after
    t.seconds(YouWin::kSettleSeconds + 0.05);
    EXPECT_TRUE(t.active("Canvas/WinScreen"));
  }
}

TEST(YouWin, ANewLevelStartsUnwon) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  // Loaded while the first win is still waiting for its screen. The full settling time is then run
  // in the new level, long enough for a leftover countdown to show itself.
  t.load(leveltest::Level(leveltest::RegularMaster(kLevel + 1), /*ammo=*/2));
  EXPECT_FALSE(YouWin::Won());
  t.seconds(YouWin::kSettleSeconds + 0.05);
  EXPECT_FALSE(t.active("Canvas/WinScreen")) << "an earlier level's win shows nothing here";
}

}  // namespace

namespace {

using engine::Json;

// The fixture's win screen with what the summary fills; Count0..Count4 stand
// for the platinum, gold, silver, bronze and empty stars.
Json WithSummary(Json level) {
  // The level is taken by value, so the caller's scene stays as it was. The nested names built
  // here must agree with the full paths given to WinSummary, which start at the Canvas.
  auto text = [](const char* name) { return leveltest::Node(name, {{{"type", "Text"}}}); };
  auto image = [](const char* name) { return leveltest::Node(name, {{{"type", "Image"}}}); };
  Json screen = leveltest::Inactive(leveltest::Node(
      "WinScreen",
      {{{"type", "WinSummary"},
        {"Stars", {"Count0", "Count1", "Count2", "Count3", "Count4"}},
        {"Tiers", "Canvas/WinScreen/Tiers"},
        {"ThisStar", "Canvas/WinScreen/Tiers/ThisStar"},
        {"ThisLabel", "Canvas/WinScreen/Tiers/ThisLabel"},
        {"BestStar", "Canvas/WinScreen/Tiers/BestStar"},
        {"BestLabel", "Canvas/WinScreen/Tiers/BestLabel"},
        {"Gold", "Canvas/WinScreen/Gold"},
        {"Found", "Canvas/WinScreen/Found"}}},
      {leveltest::Node("Tiers", Json::array(),
                       {image("ThisStar"), text("ThisLabel"), image("BestStar"), text("BestLabel")}),
       text("Gold"), text("Found")}));
  // Iterates by reference so that the assignment replaces the child inside the level. The canvas
  // has to be objects[0]; without a child named WinScreen the level comes back unchanged.
  for (auto& child : level["objects"][0]["children"])
    if (child["name"] == "WinScreen") child = screen;
  return level;
}

// shotsLeft decides this win's tier, while heldPlatinum lets the best tier differ from it. The
// tier and star fields stay empty for a secret level, where they are not checked.
struct SummaryCase {
  const char* name;
  bool secret;
  int shotsLeft;
  bool heldPlatinum;
  int goldPaid;
  bool found;  // weird thing (regular) or horseshoe (secret), and the gem
  const char* thisTier;
  const char* thisStar;
  const char* bestTier;
  const char* bestStar;
  const char* gold;
  const char* foundText;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummaryCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class WinSummaryShows : public testing::TestWithParam<SummaryCase> {};

TEST_P(WinSummaryShows, WhatThisWinEarnedAndTheLevelsBest) {
  const SummaryCase& c = GetParam();
  const Json master = c.secret ? leveltest::SecretMaster(kLevel) : leveltest::RegularMaster(kLevel);
  // The lambda runs before the level starts, so the 40 gold and any platinum count as held from
  // earlier. With 25 paid afterwards the balance is 65, yet the screen must say +25 GOLD.
  LevelEngine t(WithSummary(leveltest::Level(master, c.shotsLeft)), [&] {
    if (c.heldPlatinum) Controller::PlatStar[kLevel] = true;
    Controller::GoldAmmount = 40;
  });
  Controller::GoldAmmount += c.goldPaid;  // crates broken in this play
  // Set after the load, since a level start clears such flags, and before the bullet, since the
  // win reads them. Both kinds of level get all the flags, so a regular level's text also proves
  // that it ignores the horseshoe.
  LevelMaster2::GotWeird = c.found;
  SecretLevelMaster::gotHorseShoe = c.found;
  LevelMaster2::GotGem = SecretLevelMaster::GotGem = c.found;
  t.spawn("Bullet");
  t.step();
  t.seconds(YouWin::kSettleSeconds + 0.05);
  ASSERT_TRUE(t.active("Canvas/WinScreen"));

  auto text = [&](const char* path) { return t.component<engine::Text>(std::string("Canvas/WinScreen/") + path)->text; };
  auto star = [&](const char* path) {
    return t.component<engine::Image>(std::string("Canvas/WinScreen/Tiers/") + path)->overrideSprite.name;
  };
  // The whole group is hidden in a secret level, so its labels and stars are compared for regular
  // levels only. The gold and found lines are checked for both.
  EXPECT_EQ(t.active("Canvas/WinScreen/Tiers"), !c.secret);
  if (!c.secret) {
    EXPECT_EQ(text("Tiers/ThisLabel"), std::string("THIS WIN\n") + c.thisTier);
    EXPECT_EQ(star("ThisStar"), c.thisStar);
    EXPECT_EQ(text("Tiers/BestLabel"), std::string("BEST\n") + c.bestTier);
    EXPECT_EQ(star("BestStar"), c.bestStar);
  }
  EXPECT_EQ(text("Gold"), c.gold);
  EXPECT_EQ(text("Found"), c.foundText);
}

// The fixture's requirements: platinum at 3 shots or more, gold at exactly 2,
// silver at exactly 1, bronze at 0 or fewer.
INSTANTIATE_TEST_SUITE_P(
    YouWin, WinSummaryShows,
    testing::Values(
        SummaryCase{"FirstPlatinum", false, 3, false, 25, true, "PLATINUM", "Count0", "PLATINUM", "Count0",
                    "+25 GOLD", "WEIRD THING FOUND!   GEM FOUND!"},
        SummaryCase{"GoldUnderAnEarlierPlatinum", false, 2, true, 0, false, "GOLD", "Count1", "PLATINUM", "Count0",
                    "", ""},
        SummaryCase{"BronzeAlone", false, 0, false, 10, false, "BRONZE", "Count3", "BRONZE", "Count3", "+10 GOLD",
                    ""},
        SummaryCase{"SecretLevelHasNoStars", true, 3, false, 0, true, "", "", "", "", "",
                    "HORSESHOE FOUND!   GEM FOUND!"}),
    [](const testing::TestParamInfo<SummaryCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The gold a win paid is counted from what the save held when the level
// started, also when the level is the first scene: the save is read by a
// component that starts after the win screen's.
class WinGold : public testsupport::GameLevelTest {};

TEST_F(WinGold, ALevelOpenedFirstCountsFromTheSavedGold) {
  PlayerData saved = PlayerData::Defaults();
  saved.GoldAmmount = 45;
  // Written before the engine exists, because the opened level must find the 45 gold in the file.
  ASSERT_TRUE(SaveSystem::Write(saved));
  engine::Engine e(GameContent());
  Open(e, 1);
  ASSERT_EQ(Controller::GoldAmmount, 45);
  // Calls the win directly, with no shot fired, so the balance stays at 45. A starting amount
  // noted before the save was read would be 0, and the line would then say +45 GOLD instead of
  // staying empty.
  YouWin::YouWinFunct();  // won without a crate broken
  const double until = e.time().unscaledTime + YouWin::kSettleSeconds + 0.1;
  while (e.time().unscaledTime < until) e.runFrame();
  ASSERT_TRUE(e.find("Level/UI/WinScreen")->active());
  EXPECT_EQ(e.find("Level/UI/WinScreen/Gold")->component<engine::Text>()->text, "");
}

}  // namespace
