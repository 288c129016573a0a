// The ends of a level, through the runner on the game's own levels: the
// game-over screen offers the level's solution ("Show me", free after the game
// over) beside RETRY and MENU, and MENU opens the page of the level just
// played, however it was reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/RunnerLevelTest.h"
#include "runner/ScriptPlayer.h"
#include "runner/SolutionReplay.h"
#include "menu/MenuMater.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Controller.h"

namespace {

constexpr const char* kGameOver = "Level/UI/GameOverScreen";

class EndScreens : public testsupport::RunnerLevelTest {
 protected:
  // The last shot far to the left, with nothing left after it.
  void loseLastShot() {
    run("set AmmoCount.Ammo 1");
    run("press Level/UI/Left");
    run("frames 200");
    run("release Level/UI/Left");
    run("click Level/UI/Fire");
    run("frames 600");
  }
  // The level's shipped solution, played from its start.
  void playSolution(int scene) {
    std::vector<std::string> lines;
    std::string why;
    ASSERT_TRUE(runner::ReadScript(runner::SolutionReplay::SolutionPath(e.content().folder(), scene), lines, why)) << why;
    run("load " + std::to_string(scene));
    for (const std::string& line : lines)
      if (!line.empty() && line[0] != '#') run(line);
  }
  runner::SolutionReplay showMe{e, runner};
};

TEST_F(EndScreens, GameOverOffersShowMeForFreeBesideRetryAndMenu) {
  open(9);
  loseLastShot();
  ASSERT_TRUE(active(kGameOver));
  for (const char* button : {"Retry", "Menu", "ShowMe"}) EXPECT_TRUE(active(std::string(kGameOver) + "/" + button)) << button;
  EXPECT_EQ(e.find("Level/UI/GameOverScreen/ShowMe/Label")->component<engine::Text>()->text, "SHOW ME (FREE)");
  run("set Controller.GoldAmmount 10");  // short of the price
  run("frames 1");
  EXPECT_TRUE(e.find("Level/UI/GameOverScreen/ShowMe")->component<engine::Button>()->interactable);
  run("click Level/UI/GameOverScreen/ShowMe");
  run("frames 2");
  EXPECT_TRUE(showMe.playing()) << "the solution plays";
  EXPECT_EQ(e.activeSceneIndex(), 9);
  EXPECT_FALSE(active(kGameOver)) << "the level restarted under the replay";
  showMe.stop();
  EXPECT_EQ(game::Controller::GoldAmmount, 10) << "free";
}

// Won level 5, NEXT into level 6 (the next page), MENU from its pause screen:
// the menu opens on level 6's page. Any way to the menu does the same.
TEST_F(EndScreens, MenuOpensThePageOfTheLevelJustPlayed) {
  playSolution(5);
  ASSERT_TRUE(active("Level/UI/WinScreen"));
  run("click Level/UI/WinScreen/Next");
  run("frames 5");
  ASSERT_EQ(e.activeSceneIndex(), 6);
  run("key Space");  // ends the overview
  run("key Escape");
  run("frames 1");
  run("click Level/UI/PauseMenu/PauseScreen/Menu");
  run("frames 5");
  ASSERT_EQ(e.activeSceneIndex(), 0);
  EXPECT_EQ(game::MenuMater::ActiveLevels, 2);
  EXPECT_TRUE(active("Canvas/Levels2"));
  EXPECT_FALSE(active("Canvas/Levels1"));

  struct Way {
    int level;
    const char* menu;  // the MENU button taken
    int page;
  };
  for (Way w : {Way{12, "PauseScreen", 3}, Way{40, "PauseScreen", 8}, Way{9, "GameOver", 2}, Way{1, "PauseScreen", 1}}) {
    SCOPED_TRACE(w.level);
    open(w.level);
    if (w.menu == std::string("GameOver")) {
      loseLastShot();
      run("click Level/UI/GameOverScreen/Menu");
    } else {
      run("key Escape");
      run("frames 1");
      run("click Level/UI/PauseMenu/PauseScreen/Menu");
    }
    run("frames 5");
    ASSERT_EQ(e.activeSceneIndex(), 0);
    EXPECT_EQ(game::MenuMater::ActiveLevels, w.page);
    EXPECT_TRUE(active("Canvas/Levels" + std::to_string(w.page)));
  }
}

// The pages of the menu hold the levels five to a page, in order, as the
// levels take it.
TEST_F(EndScreens, EveryLevelButtonSitsOnThePageItsLevelNames) {
  run("load 0");
  int buttons = 0;
  for (int page = 1; page <= game::MenuMater::kLevelPages; ++page)
    for (engine::Object* o : e.allObjects()) {
      const std::string prefix = "Canvas/Levels" + std::to_string(page) + "/Buttons/";
      if (o->path().rfind(prefix, 0) != 0 || o->path().find('/', prefix.size()) != std::string::npos) continue;
      const int level = std::stoi(o->name().substr(5));  // "Level12"
      EXPECT_EQ(game::MenuMater::PageOfLevel(level), page) << o->path();
      ++buttons;
    }
  EXPECT_EQ(buttons, game::MenuMater::kLevelsPerPage * game::MenuMater::kLevelPages);
}

}  // namespace
