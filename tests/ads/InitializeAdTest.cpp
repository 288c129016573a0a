// The game's advert component against the scripted service of headless
// runs: initialising, interstitial pacing by counted levels, and the gold of
// a rewarded video.
#include <gtest/gtest.h>

#include <cctype>

#include "../menu/MenuFixture.h"
#include "ads/InitializeAd.h"
#include "platform/ads/ScriptedAdService.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Next counts a level through LoadLevel.Adson, and Reward asks for the rewarded video. Test is
// false here although the component defaults to true, so the test-mode check proves that the
// setting was read.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "InitializeAd", "id": "1234567", "Test": false}]},
  {"name": "Next", "components": [{"type": "LoadLevel"},
      {"type": "Button", "onClick": [{"target": "Next", "call": "LoadLevel.Adson"}]}]},
  {"name": "Reward", "components": [{"type": "LevelButtons"},
      {"type": "Button", "onClick": [{"target": "Reward", "call": "LevelButtons.ShowReward"}]}]}]})";

class Adverts : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ads = InstallScriptedAds(e);
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, kScene));
    // The component registers and initialises during this first frame, so each test starts with a
    // service that is already in use.
    e.runFrame();
  }
  void Press(int times) {
    for (int i = 0; i < times; ++i) Click(e, "Next");
  }
  bool Finish(const std::string& placement, int result) {
    std::string why;
    return ads->finish(placement, result, why);
  }
  engine::Engine e;
  engine::ScriptedAdService* ads = nullptr;
};

using Shown = std::vector<std::string>;

TEST_F(Adverts, StartingRegistersAndInitialisesWithTheGameIdentifierAndTestFlag) {
  EXPECT_TRUE(ads->initialized());
  EXPECT_EQ(ads->gameId(), "1234567");
  EXPECT_FALSE(ads->testMode());
  EXPECT_EQ(ads->listenerCount(), 1u);
}

TEST_F(Adverts, DefaultsAreASevenDigitIdentifierInTestMode) {
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [{"name": "Ads", "components": [{"type": "InitializeAd"}]}]})"));
  e.runFrame();
  EXPECT_TRUE(ads->testMode());
  ASSERT_EQ(ads->gameId().size(), 7u);
  // The cast is needed because isdigit is undefined for negative values, which a plain char can
  // hold.
  for (char c : ads->gameId()) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << ads->gameId();
}

TEST_F(Adverts, NinePressesWithTheVideoReadyShowTheInterstitialAtTheNextFrame) {
  ads->makeReady("video");
  Press(9);
  EXPECT_EQ(InitializeAd::LevelsComp, 9);
  // A press only counts. The interstitial is opened by the component during a frame, so nothing is
  // shown until the next line has run.
  EXPECT_EQ(ads->shown(), Shown{});
  e.runFrame();
  EXPECT_EQ(ads->shown(), Shown{"video"});
  EXPECT_EQ(InitializeAd::LevelsComp, 0);
}

TEST_F(Adverts, EightPressesShowNothing) {
  ads->makeReady("video");
  Press(8);
  e.runFrames(5);
  EXPECT_EQ(ads->shown(), Shown{});
  EXPECT_EQ(InitializeAd::LevelsComp, 8);
}

TEST_F(Adverts, NinePressesWithTheVideoNotReadyWaitForTheFirstFrameItIs) {
  Press(9);
  e.runFrames(5);
  EXPECT_EQ(ads->shown(), Shown{});
  EXPECT_EQ(InitializeAd::LevelsComp, 9);
  // Takes the count to 11. The video must still come once it is ready, so the pacing has to accept
  // nine or more, not exactly nine.
  Press(2);
  ads->makeReady("video");
  e.runFrame();
  EXPECT_EQ(ads->shown(), Shown{"video"});
  EXPECT_EQ(InitializeAd::LevelsComp, 0);
  // The count starts again from nothing.
  ASSERT_TRUE(Finish("video", 2));
  // The first video has been finished and the placement is ready again, so the missing second
  // showing can only be due to the count of 8.
  ads->makeReady("video");
  Press(8);
  e.runFrames(3);
  EXPECT_EQ(ads->shown(), Shown{"video"});
}

TEST_F(Adverts, ARewardedVideoPaysThreeHundredOnlyWhenWatchedToTheEnd) {
  struct Case {
    int result, gold;
  };
  // Only result 2, watched to the end, pays. Starting from 50 shows that the reward is added and
  // not assigned: 50 + 300 = 350 for result 2, and 50 for results 1 and 0.
  for (const Case& c : {Case{2, 300}, Case{1, 0}, Case{0, 0}}) {
    Controller::GoldAmmount = 50;
    ads->makeReady("rewardedVideo");
    Click(e, "Reward");
    ASSERT_EQ(ads->showing(), std::optional<std::string>("rewardedVideo"));
    ASSERT_TRUE(Finish("rewardedVideo", c.result));
    EXPECT_EQ(Controller::GoldAmmount, 50 + c.gold) << "result " << c.result;
  }
  EXPECT_FALSE(SaveFileExists());  // the gold waits for the next purchase
}

TEST_F(Adverts, TheInterstitialWatchedToTheEndPaysNothing) {
  ads->makeReady("video");
  Press(9);
  e.runFrame();
  ASSERT_TRUE(Finish("video", 2));
  EXPECT_EQ(Controller::GoldAmmount, 0);
}

TEST_F(Adverts, TheRewardButtonDoesNothingWhileTheVideoIsNotReady) {
  ads->makeReady("video");  // another placement
  Click(e, "Reward");
  e.runFrame();
  EXPECT_EQ(ads->shown(), Shown{});
  EXPECT_FALSE(ads->showing());
}

TEST_F(Adverts, AComponentLeavesTheServiceWithItsScene) {
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, kScene));  // the old scene's component is gone
  e.runFrame();
  // The fixture has already loaded this scene once. A component that stayed registered would make
  // this 2, and the finished video below could then pay twice, giving 600 instead of 300.
  EXPECT_EQ(ads->listenerCount(), 1u);
  ads->makeReady("rewardedVideo");
  Click(e, "Reward");
  ASSERT_TRUE(Finish("rewardedVideo", 2));
  EXPECT_EQ(Controller::GoldAmmount, 300);
}

TEST_F(Adverts, WithoutAServiceNothingHappens) {
  engine::Engine bare;
  ASSERT_NO_FATAL_FAILURE(LoadScene(bare, kScene));
  bare.runFrame();
  // LevelsComp is static, so it is shared with the fixture's engine. With no service to show
  // anything the count must stay at 9 and not be reset.
  InitializeAd::LevelsComp = 9;
  Click(bare, "Reward");
  bare.runFrames(2);
  EXPECT_EQ(InitializeAd::LevelsComp, 9);
}

}  // namespace
}  // namespace game::menutest
