// The runner's advert commands: a script drives the scripted service, and
// the game reacts as to a real one.
#include <gtest/gtest.h>

#include <sstream>

#include "../menu/MenuFixture.h"
#include "ads/InitializeAd.h"
#include "runner/AdCommands.h"
#include "runner/Runner.h"
#include "platform/ads/LocalAdService.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Builds a scene with an InitializeAd and a button that asks for the rewarded video, then drives
// both through runner lines.
class AdCommands : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    runner::AddAdCommands(runner, e);  // before the first frame, as the runner's main does
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [
      {"name": "Ads", "components": [{"type": "InitializeAd"}]},
      {"name": "Reward", "components": [{"type": "LevelButtons"},
          {"type": "Button", "onClick": [{"target": "Reward", "call": "LevelButtons.ShowReward"}]}]}]})"));
  }
  // Clears the last reason first, so a message found in why belongs to this line.
  bool Run(const std::string& line) {
    why.clear();
    return runner.runLine(line, why);
  }
  engine::Engine e;
  std::ostringstream out;
  // Must stay below e and out: members are built in order, and the runner is given both.
  runner::Runner runner{e, out};
  std::string why;
};

// Result 2 pays 300. The second advert is asked for by a direct call, and its skip leaves the gold
// at 300 rather than 600.
TEST_F(AdCommands, AScriptedRewardedVideoWatchedToTheEndPaysAndASkipDoesNot) {
  for (const char* line : {"frames 1", "ad ready rewardedVideo", "click Reward", "ad finish rewardedVideo 2"})
    ASSERT_TRUE(Run(line)) << line << ": " << why;
  EXPECT_EQ(Controller::GoldAmmount, 300);
  for (const char* line : {"ad ready rewardedVideo", "call InitializeAd.ShowRewarded", "ad finish rewardedVideo skipped"})
    ASSERT_TRUE(Run(line)) << line << ": " << why;
  EXPECT_EQ(Controller::GoldAmmount, 300);
}

// The counter asks for an advert while none is ready, so the finish is refused. Once ready, it is
// shown within a frame, the counter returns to 0, and no gold is paid.
TEST_F(AdCommands, TheInterstitialFollowsTheCountedLevels) {
  for (const char* line : {"frames 1", "set InitializeAd.LevelsComp 9", "frames 2"}) ASSERT_TRUE(Run(line)) << why;
  EXPECT_FALSE(Run("ad finish video 2"));  // not ready, so never shown
  EXPECT_NE(why.find("not showing"), std::string::npos) << why;
  for (const char* line : {"ad ready video", "frames 1", "ad finish video finished"}) ASSERT_TRUE(Run(line)) << why;
  EXPECT_EQ(InitializeAd::LevelsComp, 0);
  EXPECT_EQ(Controller::GoldAmmount, 0);
}

TEST_F(AdCommands, BadLinesSayWhatIsExpected) {
  ASSERT_TRUE(Run("frames 1"));
  ASSERT_TRUE(Run("ad ready rewardedVideo"));
  ASSERT_TRUE(Run("click Reward"));
  // Covers missing and surplus words, results outside the accepted ones and an unknown verb. An
  // advert is on show throughout, so the finish lines cannot fail merely for want of one.
  for (const char* line : {"ad", "ad ready", "ad ready a b", "ad finish rewardedVideo", "ad finish rewardedVideo 3",
                           "ad finish rewardedVideo -1", "ad finish rewardedVideo done", "ad show video"}) {
    EXPECT_FALSE(Run(line)) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
  EXPECT_TRUE(Run("ad error \"no fill\""));
  // The bad lines did not end the advert on show.
  EXPECT_TRUE(Run("ad finish rewardedVideo 2"));
  EXPECT_EQ(Controller::GoldAmmount, 300);
}

// The service is set before the commands are added; the cast shows that it was not replaced.
TEST(AdCommandsWithAnotherService, LeaveItInPlaceAndRefuseToDriveIt) {
  engine::Engine e;
  e.setAds(std::make_unique<engine::LocalAdService>());
  std::ostringstream out;
  runner::Runner runner(e, out);
  runner::AddAdCommands(runner, e);
  EXPECT_NE(dynamic_cast<engine::LocalAdService*>(e.ads()), nullptr);
  std::string why;
  EXPECT_FALSE(runner.runLine("ad ready video", why));
  EXPECT_NE(why.find("not driven by the runner"), std::string::npos) << why;
}

}  // namespace
}  // namespace game::menutest
