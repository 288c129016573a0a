// Space levels: level start, permanent slow motion and the gem.
#include <gtest/gtest.h>

#include "level/KillEnemy.h"
#include "support/PlayBinary.h"
#include "LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/PauseGame.h"
#include "level/ResumeGame.h"
#include "level/SpaceLevelMaster.h"
#include "menu/MenuMater.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

using namespace game;
using leveltest::LevelEngine;

namespace {

// Both components name the same screen, so pausing shows the object that resuming hides. They are
// appended to objects[1], which has to be the object named "Level", because the slow-motion test
// fetches them by that name.
engine::Json SpaceLevel() {
  auto scene = leveltest::Level(leveltest::SpaceMaster(15));
  scene["objects"][1]["components"].push_back({{"type", "PauseGame"}, {"pauseUI", "Canvas/PauseScreen"}});
  scene["objects"][1]["components"].push_back({{"type", "ResumeGame"}, {"pauseUI", "Canvas/PauseScreen"}});
  return scene;
}

}  // namespace

TEST(SpaceLevelMaster, StartAnnouncesTheLevelAndLeavesTheCrateCountersAlone) {
  // The lambda leaves values behind as an earlier scene would, before this level starts.
  // CrateDestroyed2 is 4 rather than 0 so that a reset would show, and GotGem is true so that the
  // level start has something to clear.
  LevelEngine t(SpaceLevel(), [] {
    MenuMater::ActiveScreen = 9;
    MenuMater::ActiveLevels = 2;
    LevelMaster2::CrateDestroyed2 = 4;
    SpaceLevelMaster::GotGem = true;
  });
  EXPECT_EQ(MenuMater::ActiveLevels, 9);
  EXPECT_EQ(MenuMater::ActiveScreen, 9);
  EXPECT_EQ(KillEnemy::LevelType, 2);
  EXPECT_EQ(Shooting::LevelType, 2);
  EXPECT_EQ(SpaceLevelMaster::GemID, 15);
  EXPECT_FALSE(SpaceLevelMaster::GotGem);
  EXPECT_EQ(LevelMaster2::CrateDestroyed2, 4);
}

TEST(SpaceLevelMaster, KeepsTheLevelInSlowMotionButLeavesAPauseAlone) {
  LevelEngine t(SpaceLevel());
  EXPECT_FLOAT_EQ(t.e.time().timeScale, 0.6f);
  EXPECT_FLOAT_EQ(t.e.time().fixedDeltaTime, 0.002f);

  auto* pause = t.component<PauseGame>("Level");
  auto* resume = t.component<ResumeGame>("Level");
  // The five frames after this give the master time to act on the paused game: a scale of 0 must
  // survive them and not be lifted to 0.6.
  pause->GamePause();
  t.e.runFrames(5);
  EXPECT_EQ(t.e.time().timeScale, 0.0f);
  EXPECT_TRUE(t.active("Canvas/PauseScreen"));

  resume->GameResume();
  // Resuming sets the full speed of 1 and nothing else. The slow motion returns only when the
  // master runs in the next frame, so the order of check, frame, check matters here.
  EXPECT_EQ(t.e.time().timeScale, 1.0f);
  EXPECT_FALSE(t.active("Canvas/PauseScreen"));
  t.e.runFrame();
  EXPECT_FLOAT_EQ(t.e.time().timeScale, 0.6f);

  // A slow-motion zone's 0.03 is slower still: left alone too.
  t.e.time().timeScale = 0.03f;
  // The step is set to 0.001, apart from the master's own 0.002, so that a write to either of the
  // two time values would be noticed.
  t.e.time().fixedDeltaTime = 0.001f;
  t.e.runFrame();
  EXPECT_FLOAT_EQ(t.e.time().timeScale, 0.03f);
  EXPECT_FLOAT_EQ(t.e.time().fixedDeltaTime, 0.001f);
}

TEST(SpaceLevelMaster, WinRecordsTheGemOnlyWhenFound) {
  LevelEngine t(SpaceLevel());
  // GotGem is still false from the level start, so this call records nothing. The second call, in
  // the same level, shows that the first did not use up the win.
  SpaceLevelMaster::GiveStar();
  EXPECT_FALSE(Controller::Gems[15]);
  SpaceLevelMaster::GotGem = true;
  SpaceLevelMaster::GiveStar();
  EXPECT_TRUE(Controller::Gems[15]);
  EXPECT_EQ(Controller::Plats + Controller::Golds + Controller::Silvers + Controller::Bronzes, 0);
}

// The menu button of the pause screen in the first space level: the menu opens
// at normal speed, not at the space level's slow motion.
TEST(SpaceLevelMasterBinary, LeavingByASceneButtonOpensTheNextSceneAtNormalSpeed) {
  probe::PlayResult r = probe::Play({"--headless", "--scene", "49", "--script", "-"},
                                    "frames 5\ndump\nclick Level/UI/PauseMenu/PauseButton\nframes 2\n"
                                    "click Level/UI/PauseMenu/PauseScreen/Menu\nframes 1\ndump\nframes 5\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto dumps = probe::Dumps(r.out);
  ASSERT_EQ(dumps.size(), 3u) << r.out;
  // The comparison is exact against the double 0.6. A float 0.6 widened to double is about
  // 0.60000002 and would not match, so the dump has to write the short decimal.
  EXPECT_EQ(dumps[0]["time"]["scale"], 0.6) << "the space level runs slowed";
  for (size_t i = 1; i < dumps.size(); ++i) {
    EXPECT_EQ(dumps[i]["scene"], 0);
    EXPECT_EQ(dumps[i]["time"]["scale"], 1.0) << "dump " << i;
  }
}
