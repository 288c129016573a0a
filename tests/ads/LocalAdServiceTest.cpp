// The local advertising service of the shipped game: placements ready after
// a delay, a count-down card watched to the end or skipped, callbacks only
// from the main loop's update.
#include <gtest/gtest.h>

#include <memory>

#include "../menu/MenuFixture.h"
#include "platform/ads/LocalAdService.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

using engine::LocalAdService;

struct Recorder : engine::AdListener {
  std::vector<std::string> calls;
  void adReady(const std::string& p) override { calls.push_back("ready " + p); }
  void adError(const std::string&) override { calls.push_back("error"); }
  void adStarted(const std::string& p) override { calls.push_back("started " + p); }
  void adFinished(const std::string& p, int r) override { calls.push_back("finished " + p + " " + std::to_string(r)); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};
using Calls = std::vector<std::string>;

class LocalAds : public ::testing::Test {
 protected:
  void SetUp() override {
    ads.addListener(&rec);
    ads.addListener(&rec);  // once is enough
    ads.initialize("1234567", true);
  }
  LocalAdService ads{LocalAdService::Settings{.readyDelay = 1.0, .length = 3.0, .skipAfter = 1.0}};
  Recorder rec;
};

TEST_F(LocalAds, APlacementIsReadyOnlyAfterTheDelayAndSaysSoFromUpdate) {
  EXPECT_FALSE(ads.isReady("video"));
  ads.update(0.5);
  EXPECT_FALSE(ads.isReady("video"));
  EXPECT_EQ(rec.take(), Calls{});
  ads.update(0.5);
  EXPECT_TRUE(ads.isReady("video"));
  EXPECT_EQ(rec.take(), Calls{"ready video"});
  ads.update(1);
  EXPECT_EQ(rec.take(), Calls{});  // told once
}

TEST_F(LocalAds, NothingIsReadyBeforeInitialising) {
  LocalAdService fresh;
  fresh.update(100);
  EXPECT_FALSE(fresh.isReady("video"));
  EXPECT_FALSE(fresh.initialized());
}

TEST_F(LocalAds, AShownAdvertCountsDownAndFinishesWithResultTwo) {
  ads.update(1);
  rec.take();
  ads.show("rewardedVideo");
  EXPECT_EQ(rec.take(), Calls{});  // callbacks wait for the main loop
  ASSERT_TRUE(ads.card());
  EXPECT_EQ(ads.card()->placement, "rewardedVideo");
  EXPECT_DOUBLE_EQ(ads.card()->secondsLeft, 3);
  EXPECT_FALSE(ads.card()->skipAllowed);
  EXPECT_TRUE(ads.card()->testMode);
  EXPECT_FALSE(ads.isReady("video"));  // one advert at a time

  ads.update(1.25);
  EXPECT_EQ(rec.take(), Calls{"started rewardedVideo"});
  EXPECT_DOUBLE_EQ(ads.card()->secondsLeft, 1.75);
  ads.update(1.75);
  EXPECT_FALSE(ads.card());
  // The other placement asked about meanwhile is free to show now.
  EXPECT_EQ(rec.take(), (Calls{"finished rewardedVideo 2", "ready video"}));
  // It loads again before it can be shown again.
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.update(1);
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
}

TEST_F(LocalAds, TheCardCanBeSkippedOnlyOnceAllowedAndThenFinishesWithResultOne) {
  ads.update(1);
  ads.show("video");
  ads.update(0.5);
  EXPECT_FALSE(ads.skip());
  ASSERT_TRUE(ads.card());
  ads.update(0.5);
  EXPECT_TRUE(ads.card()->skipAllowed);
  rec.take();
  EXPECT_TRUE(ads.skip());
  EXPECT_FALSE(ads.card());
  EXPECT_EQ(rec.take(), Calls{});
  ads.update(0);
  EXPECT_EQ(rec.take(), Calls{"finished video 1"});
  EXPECT_FALSE(ads.skip());  // nothing left to skip
}

TEST_F(LocalAds, ShowingAPlacementThatIsNotReadyReportsAnErrorAndShowsNothing) {
  ads.show("video");
  EXPECT_FALSE(ads.card());
  ads.update(0);
  EXPECT_EQ(rec.take(), Calls{"error"});
}

TEST_F(LocalAds, InitialisingAgainDoesNotRestartTheDelay) {
  ads.update(0.9);
  ads.initialize("1234567", false);
  ads.update(0.1);
  EXPECT_TRUE(ads.isReady("video"));
}

// A listener that takes another one (or itself) out while a callback is delivered.
struct Remover : engine::AdListener {
  engine::AdService* service = nullptr;
  engine::AdListener* victim = nullptr;
  int calls = 0;
  void adReady(const std::string&) override {
    ++calls;
    service->removeListener(victim);
  }
};

TEST_F(LocalAds, AListenerThatLeavesDuringDeliveryGetsNothingMore) {
  Remover first;
  Recorder second;
  LocalAdService s{LocalAdService::Settings{.readyDelay = 0}};
  first.service = &s;
  first.victim = &second;
  s.addListener(&first);
  s.addListener(&second);
  s.initialize("1", true);
  s.isReady("a");
  s.isReady("b");
  s.update(0);  // two ready callbacks
  EXPECT_EQ(first.calls, 2);
  EXPECT_EQ(second.calls, Calls{});
}

class LocalAdsInTheGame : public MenuTest {};

TEST_F(LocalAdsInTheGame, ARewardedVideoWatchedToTheEndPaysAndASkippedOneDoesNot) {
  engine::Engine e;
  auto owned = std::make_unique<LocalAdService>(LocalAdService::Settings{.readyDelay = 0.5, .length = 2, .skipAfter = 1});
  LocalAdService* ads = owned.get();
  e.setAds(std::move(owned));
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [
    {"name": "Ads", "components": [{"type": "InitializeAd"}]},
    {"name": "Reward", "components": [{"type": "LevelButtons"},
        {"type": "Button", "onClick": [{"target": "Reward", "call": "LevelButtons.ShowReward"}]}]}]})"));
  e.runFrame();
  Click(e, "Reward");  // still loading
  EXPECT_FALSE(ads->card());
  e.runFrames(60);
  Click(e, "Reward");
  ASSERT_TRUE(ads->card());
  e.runFrames(150);  // the card runs out after two seconds
  EXPECT_FALSE(ads->card());
  EXPECT_EQ(Controller::GoldAmmount, 300);

  e.runFrames(60);
  Click(e, "Reward");
  ASSERT_TRUE(ads->card());
  e.runFrames(90);
  ASSERT_TRUE(ads->skip());
  e.runFrames(2);
  EXPECT_EQ(Controller::GoldAmmount, 300);
}

}  // namespace
}  // namespace game::menutest
