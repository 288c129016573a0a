// Gold and the reward counters stop at the largest 32-bit value: a win, a
// crate or a rewarded video on top of it must not wrap to a negative count
// that the autosave would then keep.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/PlayBinary.h"
#include "../level/LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace game {
namespace {

using leveltest::BreakCrate;
using leveltest::LevelEngine;

TEST(Counters, AWinOnTopOfTheLargestCountsKeepsThemThere) {
  struct Case {
    const char* what;
    int* counter;
    std::vector<bool>* flags;
    engine::Json master;
    void (*win)();
  };
  const Case cases[] = {
      {"platinum star", &Controller::Plats, &Controller::PlatStar, leveltest::RegularMaster(5),
       [] {
         AmmoCount::Ammo = 3;
         LevelMaster2::GiveStar();
       }},
      {"bronze star", &Controller::Bronzes, &Controller::BronzeStar, leveltest::RegularMaster(5),
       [] {
         AmmoCount::Ammo = 0;
         LevelMaster2::GiveStar();
       }},
      {"weird thing", &Controller::Weirds, &Controller::Weird, leveltest::RegularMaster(5, {{"Crates", 1}}),
       [] {
         BreakCrate();
         LevelMaster2::GiveStar();
       }},
      {"horseshoe", &Controller::HorseShoes, &Controller::HorseShoe, leveltest::SecretMaster(5, {{"Crates", 1}}),
       [] {
         BreakCrate();
         SecretLevelMaster::WinSecret();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelEngine t(leveltest::Level(c.master));
    *c.counter = INT_MAX;
    c.win();
    EXPECT_TRUE(Controller::Has(*c.flags, 5)) << "the reward itself is recorded";
    EXPECT_EQ(*c.counter, INT_MAX);
  }
}

TEST(Counters, AddStopsAtBothEnds) {
  struct Case {
    int start, amount, expected;
  };
  for (const Case& c : {Case{INT_MAX - 5, 300, INT_MAX}, Case{INT_MAX, 1, INT_MAX}, Case{10, 5, 15},
                        Case{INT_MIN + 2, -10, INT_MIN}, Case{INT_MAX, -1, INT_MAX - 1}}) {
    int counter = c.start;
    Controller::Add(counter, c.amount);
    EXPECT_EQ(counter, c.expected) << c.start << " + " << c.amount;
  }
}

// Through the game itself: the runner on the menu, a rewarded video watched
// to the end on top of nearly the largest amount of gold.
TEST(Counters, RewardedGoldNearTheLimitStopsThereInTheGame) {
  const probe::PlayResult r = probe::Play({"--headless", "--scene", "0"},
                                          "frames 2\n"
                                          "set Controller.GoldAmmount 2147483600\n"
                                          "ad ready rewardedVideo\n"
                                          "call InitializeAd.ShowRewarded\n"
                                          "ad finish rewardedVideo 2\n"
                                          "frames 1\n"
                                          "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"Controller.GoldAmmount\": 2147483647"), std::string::npos) << r.out.substr(0, 400);
}

}  // namespace
}  // namespace game
