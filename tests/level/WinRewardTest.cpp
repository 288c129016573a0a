// The win screen's reward, through the runner on level 1: the star of this
// win pops in with its sound, the gold line counts up to what the play paid,
// and a tier better than the level's best so far gets its moment (NEW BEST!,
// the best star popping to it, its own sound); a win that betters nothing
// has none. With reduced motion the screen shows its end state at once.
#include <gtest/gtest.h>

#include <string>

#include "../support/RunnerLevelTest.h"
#include "level/WinSummary.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using game::WinSummary;

constexpr const char* kScreen = "Level/UI/WinScreen";

class WinReward : public testsupport::RunnerLevelTest {
 protected:
  void TearDown() override {
    engine::Settings::reducedMotion = false;
    RunnerLevelTest::TearDown();
  }
  // Level 1 won by a shot straight up, 120 gold paid on the way; stops in the
  // frame the screen's reward starts.
  void win() {
    open(1);
    run("frames 60");
    run("set Controller.GoldAmmount " + std::to_string(game::Controller::GoldAmmount + 120));
    run("click Level/UI/Fire");
    for (int i = 0; i < 600 && !active(kScreen); ++i) run("frames 1");
    ASSERT_TRUE(active(kScreen));
    run("frames 1");  // the summary starts
    shownAt_ = e.time().unscaledTime;
    e.audio().clearRecord();
  }
  // On to `t` real seconds after the screen showed.
  void at(double t) {
    while (e.time().unscaledTime - shownAt_ < t - 1e-9) run("frames 1");
  }
  std::string sprite(const char* star) {
    return e.find(std::string(kScreen) + "/Tiers/" + star)->component<engine::Image>()->shownSprite().name;
  }
  float scale(const char* path) { return e.find(std::string(kScreen) + "/" + path)->scale().x; }
  std::string text(const char* path) { return e.find(std::string(kScreen) + "/" + path)->component<engine::Text>()->text; }
  int heard(const std::string& clip) {
    int n = 0;
    for (const engine::PlayedSound& s : e.audio().played()) n += s.clip == clip;
    return n;
  }
  double shownAt_ = 0;
};

TEST_F(WinReward, TheStarPopsInTheGoldCountsUpAndANewBestGetsItsMoment) {
  win();
  EXPECT_EQ(sprite("ThisStar"), "IconStarHidden") << "not yet";
  EXPECT_EQ(text("Gold"), "+0 GOLD");
  EXPECT_FALSE(active(std::string(kScreen) + "/Tiers/NewBest"));
  EXPECT_EQ(sprite("BestStar"), "IconStarHidden") << "the best before this win: none";

  at(WinSummary::kStarAt + WinSummary::kPopSeconds / 2);
  EXPECT_EQ(sprite("ThisStar"), "IconStarPlat");
  EXPECT_GT(scale("Tiers/ThisStar"), 0.3f);
  EXPECT_NE(scale("Tiers/ThisStar"), 1.0f) << "popping";
  EXPECT_EQ(heard("StarFill"), 1);
  const std::string counting = text("Gold");
  EXPECT_NE(counting, "+0 GOLD");
  EXPECT_NE(counting, "+120 GOLD");

  at(WinSummary::kBestAt + WinSummary::kPopSeconds / 2);
  EXPECT_EQ(text("Gold"), "+120 GOLD");
  EXPECT_TRUE(active(std::string(kScreen) + "/Tiers/NewBest"));
  EXPECT_EQ(sprite("BestStar"), "IconStarPlat");
  EXPECT_EQ(heard("NewBest"), 1);

  at(WinSummary::kDoneAt + 1);
  EXPECT_EQ(scale("Tiers/ThisStar"), 1.0f);
  EXPECT_EQ(scale("Tiers/BestStar"), 1.0f);
  EXPECT_EQ(text("Tiers/BestLabel"), "BEST\nPLATINUM");
  EXPECT_EQ(heard("StarFill"), 1) << "once";
  EXPECT_EQ(heard("NewBest"), 1) << "once";
}

TEST_F(WinReward, AWinThatBettersNothingHasNoMoment) {
  run("set Controller.PlatStar[1] true");
  win();
  EXPECT_EQ(sprite("BestStar"), "IconStarPlat");
  at(WinSummary::kDoneAt + 1);
  EXPECT_EQ(sprite("ThisStar"), "IconStarPlat");
  EXPECT_FALSE(active(std::string(kScreen) + "/Tiers/NewBest"));
  EXPECT_EQ(heard("StarFill"), 1);
  EXPECT_EQ(heard("NewBest"), 0);
}

TEST_F(WinReward, ReducedMotionShowsTheEndStateAtOnce) {
  engine::Settings::reducedMotion = true;
  win();
  EXPECT_EQ(sprite("ThisStar"), "IconStarPlat");
  EXPECT_EQ(scale("Tiers/ThisStar"), 1.0f);
  EXPECT_EQ(text("Gold"), "+120 GOLD");
  EXPECT_TRUE(active(std::string(kScreen) + "/Tiers/NewBest"));
  EXPECT_EQ(scale("Tiers/NewBest"), 1.0f);
  EXPECT_EQ(sprite("BestStar"), "IconStarPlat");
  run("frames 30");
  EXPECT_EQ(scale("Tiers/NewBest"), 1.0f) << "no beat either";
}

}  // namespace
