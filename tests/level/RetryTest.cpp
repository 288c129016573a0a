// A retry, through the runner on the game's own levels: once a level's
// overview has been seen in this run, R or any RETRY button starts the level
// again at the gun, with no overview and no title card; before that, and when
// the level is entered anew, the overview shows. The pause screen's VIEW
// LEVEL shows the whole level again; the press that ends it does nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RunnerLevelTest.h"
#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "shooting/AmmoCount.h"

namespace {

constexpr const char* kCard = "Level/UI/TitleCard";
constexpr const char* kPauseScreen = "Level/UI/PauseMenu/PauseScreen";

class Retry : public testsupport::RunnerLevelTest {
 protected:
  float shownSize() { return e.find("Level/Camera Rig/Main Camera")->component<engine::Camera>()->shownSize; }
};

TEST_F(Retry, OnceTheOverviewWasSeenEveryRetryStartsAtTheGun) {
  struct Way {
    const char* what;
    std::vector<std::string> lines;  // the last one retries
    const char* screen;              // shown before it
  };
  const Way ways[] = {
      {"R", {"key R"}, "Level/UI/Fire"},
      {"R while paused", {"key Escape", "frames 1", "key R"}, kPauseScreen},
      {"the pause screen's RETRY", {"key Escape", "frames 1", "click Level/UI/PauseMenu/PauseScreen/Retry"},
       kPauseScreen},
      {"the game-over screen's RETRY",
       {"set AmmoCount.Ammo 1", "press Level/UI/Left", "frames 200", "release Level/UI/Left", "click Level/UI/Fire",
        "frames 400", "click Level/UI/GameOverScreen/Retry"},
       "Level/UI/GameOverScreen"},
      // Level 1 is won by a shot straight up once the gun has settled.
      {"the win screen's RETRY", {"frames 60", "click Level/UI/Fire", "frames 300", "click Level/UI/WinScreen/Retry"},
       "Level/UI/WinScreen"},
  };
  for (int level : {1, 20}) {  // one that fits the view, one the overview glides down
    open(level);
    const int shots = game::AmmoCount::Ammo;
    for (const Way& w : ways) {
      if (level == 20 && w.screen != std::string("Level/UI/Fire") && w.screen != std::string(kPauseScreen)) continue;
      SCOPED_TRACE(std::to_string(level) + ", " + w.what);
      for (size_t i = 0; i + 1 < w.lines.size(); ++i) run(w.lines[i]);
      ASSERT_TRUE(active(w.screen));
      run(w.lines.back());
      run("frames 10");
      ASSERT_EQ(e.activeSceneIndex(), level);
      EXPECT_EQ(game::AmmoCount::Ammo, shots) << "the level started again";
      EXPECT_FALSE(active(kCard));
      EXPECT_EQ(shownSize(), 0.0f) << "the camera's own view, at the gun";
      EXPECT_EQ(e.time().timeScale, 1.0f);
    }
  }
}

TEST_F(Retry, BeforeTheOverviewWasSeenOrWhenTheLevelIsEnteredAnewItShows) {
  run("load 20");
  run("frames 5");
  run("click Level/UI/PauseMenu/RetryKey");  // R's button, clicked during the overview
  run("frames 10");
  EXPECT_TRUE(active(kCard)) << "never seen to its end or skipped";
  run("frames 200");
  EXPECT_FALSE(active(kCard));
  run("load 0");
  run("frames 5");
  run("load 20");
  run("frames 10");
  EXPECT_TRUE(active(kCard)) << "entered from the menu";
  EXPECT_GT(shownSize(), 0.0f);
}

TEST_F(Retry, ThePauseScreenShowsTheWholeLevelAgain) {
  open(20);
  run("frames 30");
  const int ammo = game::AmmoCount::Ammo;
  run("key Escape");
  run("frames 1");
  ASSERT_TRUE(active(kPauseScreen));
  run("click Level/UI/PauseMenu/PauseScreen/Overview");
  run("frames 5");
  EXPECT_FALSE(active(kPauseScreen));
  EXPECT_EQ(e.time().timeScale, 1.0f);
  EXPECT_TRUE(active(kCard));
  EXPECT_GT(shownSize(), e.find("Level/Camera Rig/Main Camera")->component<engine::Camera>()->size);
  run("touch down 600 1180");  // on FIRE: it only ends the overview
  run("touch up");
  run("frames 30");
  EXPECT_FALSE(active(kCard));
  EXPECT_EQ(shownSize(), 0.0f);
  EXPECT_EQ(game::AmmoCount::Ammo, ammo);
  run("click Level/UI/PauseMenu/PauseScreen/Overview");  // not shown, not paused: nothing
  run("frames 5");
  EXPECT_FALSE(active(kCard));
}

}  // namespace
