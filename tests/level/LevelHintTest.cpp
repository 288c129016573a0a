// Teaching by showing, on the game's own levels: level 1's tapping hand and
// level 3's line about aiming show once the overview is over, step aside while
// a shot flies, end for good once the level is won (kept in settings.json),
// and never hold back a press on the field or on FIRE.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../support/GameLevelTest.h"
#include "level/KillEnemy.h"
#include "level/LevelOverview.h"
#include "level/TapHand.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/ui/Button.h"
#include "platform/window/DrawList.h"
#include "shooting/Shooting.h"

namespace game {
namespace {

constexpr const char* kHand = "Level/UI/HandHint";
constexpr const char* kAimLine = "Level/UI/AimHint";

class Hints : public testsupport::GameLevelTest {
 protected:
  // A data folder of each test's own, empty: what one test learns stays in it.
  void SetUp() override {
    GameLevelTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = ::testing::TempDir() + "hints-" + test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::SetDataFolderOverride(folder.string());
    engine::Settings::Load();
  }
  std::unique_ptr<engine::Engine> Opened(int scene) {
    auto e = std::make_unique<engine::Engine>(GameContent());
    Open(*e, scene);
    return e;
  }
  static void SkipOverview(engine::Engine& e) {
    e.find("Level/Camera Rig/Main Camera")->component<LevelOverview>()->anyPress();
    e.runFrame();
  }
  static bool Shown(engine::Engine& e, const char* path) { return e.find(path)->active(); }
};

TEST_F(Hints, EachHintShowsOnItsOwnLevelOnceTheOverviewIsOver) {
  struct Case {
    int scene;
    bool hand, line;
  } cases[] = {{1, true, false}, {2, false, false}, {3, false, true}, {9, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    auto e = Opened(c.scene);
    EXPECT_FALSE(Shown(*e, kHand)) << "during the overview";
    EXPECT_FALSE(Shown(*e, kAimLine)) << "during the overview";
    SkipOverview(*e);
    EXPECT_EQ(Shown(*e, kHand), c.hand);
    EXPECT_EQ(Shown(*e, kAimLine), c.line);
  }
}

// Level 1 is won by its first shot: the hand steps aside while it flies and,
// once the level is won, never shows again, in this run or the next.
TEST_F(Hints, TheHandGoesForGoodOnceLevelOneIsWon) {
  auto e = Opened(1);
  SkipOverview(*e);
  e->runFrames(60);  // the gun turns to the aim point
  ASSERT_TRUE(Shown(*e, kHand));
  e->find("Level/UI/Fire")->component<Shooting>()->Fire();
  e->runFrames(2);
  EXPECT_FALSE(Shown(*e, kHand)) << "while the shot flies";
  for (int i = 0; i < 300 && !KillEnemy::Defeated(); ++i) e->runFrame();
  ASSERT_TRUE(KillEnemy::Defeated());
  e->runFrames(2);
  EXPECT_FALSE(Shown(*e, kHand));
  EXPECT_TRUE(engine::Settings::HintDone("FirstShot"));

  engine::Settings::hintsDone.clear();
  engine::Settings::Load();  // the next run of the game
  auto again = Opened(1);
  SkipOverview(*again);
  again->runFrames(60);
  EXPECT_FALSE(Shown(*again, kHand));
  EXPECT_FALSE(engine::Settings::HintDone("Aiming"));
  auto three = Opened(3);
  SkipOverview(*three);
  EXPECT_TRUE(Shown(*three, kAimLine)) << "level 3's hint is its own";
}

// Through the loop the hand passes over the field and over FIRE: wherever it
// is, a press on FIRE reaches FIRE and a press on the field reaches no button.
TEST_F(Hints, TheHandNeverHoldsAPressBack) {
  auto e = Opened(1);
  SkipOverview(*e);
  engine::Object& fire = *e->find("Level/UI/Fire");
  const auto* hand = e->find("Level/UI/HandHint/Hand")->component<TapHand>();
  const engine::Vec2 firePlace = fire.position().xy() - e->find("Level/UI")->position().xy();
  bool overFire = false, overField = false;
  for (int i = 0; i < 240; ++i) {
    e->runFrame();

    const engine::Vec2 tip = e->find("Level/UI/HandHint/Hand")->localPosition().xy();
    overFire |= (tip - firePlace).length() < 1;
    overField |= (tip - hand->First).length() < 1;
    engine::DrawList list = engine::CollectDrawList(*e);
    EXPECT_EQ(engine::ButtonAt(list, firePlace), fire.component<engine::Button>()) << "frame " << i;
    EXPECT_EQ(engine::ButtonAt(list, hand->First), nullptr) << "frame " << i;
  }
  EXPECT_TRUE(overFire);
  EXPECT_TRUE(overField);
}

// The loop: in from its rest, a tap on the field with its ring, across to
// FIRE, a tap there, then it fades out to begin again.
TEST_F(Hints, TheHandTapsTheFieldThenFire) {
  auto e = Opened(1);
  SkipOverview(*e);
  const auto* hand = e->find("Level/UI/HandHint/Hand")->component<TapHand>();
  const engine::Vec2 fire = e->find("Level/UI/Fire")->position().xy() - e->find("Level/UI")->position().xy();
  const float loop = hand->LoopSeconds;
  const TapHand::Pose start = hand->poseAt(0), onField = hand->poseAt(0.3f * loop),
                      onFire = hand->poseAt(0.65f * loop), end = hand->poseAt(0.99f * loop);
  EXPECT_NEAR(start.alpha, 0, 1e-5);
  EXPECT_GT((start.at - hand->First).length(), 100);
  EXPECT_NEAR((onField.at - hand->First).length(), 0, 1e-3);
  EXPECT_GT(onField.ring, 0);
  EXPECT_NEAR((onField.ringAt - hand->First).length(), 0, 1e-3);
  EXPECT_NEAR((onFire.at - fire).length(), 0, 1e-3);
  EXPECT_GT(onFire.ring, 0);
  EXPECT_NEAR((onFire.ringAt - fire).length(), 0, 1e-3);
  EXPECT_GT(hand->poseAt(0.22f * loop + 0.05f * loop).press + hand->poseAt(0.57f * loop + 0.05f * loop).press, 1.5f);
  EXPECT_LT(end.alpha, 0.2f);
}

}  // namespace
}  // namespace game
