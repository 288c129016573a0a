// Scene buttons and pause: Load, Retry (also from a pause), Adson.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "ads/InitializeAd.h"
#include "LevelFixture.h"
#include "menu/MenuMater.h"
#include "platform/ui/Button.h"
#include "shooting/AmmoCount.h"

using namespace game;
using engine::Json;
using leveltest::Node;

namespace {

// Builds a button with a single click action: target is the path of an object, and call names a
// component on it and the method to run, as in "PauseGame.GamePause" on Level.
Json ClickTo(const std::string& target, const std::string& call) {
  return {{"type", "Button"}, {"onClick", {{{"target", target}, {"call", call}}}}};
}

// Scene 0 a bare menu, scene 1 a level with pause, resume and scene buttons.
class Game {
 public:
  // The scene files are written before the engine is created on their folder. Sprites and
  // templates are added afterwards, still ahead of the first scene load, which each test does
  // itself.
  Game() {
    leveltest::ResetClassFields();
    // The process id and test name keep tests that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("trickshot-loadlevel-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "scenes");
    // The position in this list is the scene index the tests use: 0 for the menu, 1 for the level.
    Write("scenes.json", {{"scenes", {"scenes/Menu.json", "scenes/Level.json"}}});
    Write("scenes/Menu.json", {{"objects", {Node("MenuMarker")}}});

    Json level = leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/4);
    // Relies on the order in which the fixture lists its objects: the canvas first, the level
    // object second.
    Json& canvas = level["objects"][0];
    Json& screens = canvas["children"];
    // Must come before the loop, which walks this same array; adding an element during the walk
    // could invalidate its iterators.
    canvas["children"].push_back(Node("Pause", {ClickTo("Level", "PauseGame.GamePause")}));
    for (auto& s : screens) {
      if (s["name"] == "PauseScreen") {
        // Resume calls a component on Level, whereas Retry and Menu each carry their own LoadLevel
        // and target themselves by full path. Renaming a button therefore means changing its
        // target too.
        s["children"] = {Node("Resume", {ClickTo("Level", "ResumeGame.GameResume")}),
                         Node("Retry", {{{"type", "LoadLevel"}}, ClickTo("Canvas/PauseScreen/Retry", "LoadLevel.Retry")}),
                         Node("Menu", {{{"type", "LoadLevel"}, {"LevelID", 0}},
                                       ClickTo("Canvas/PauseScreen/Menu", "LoadLevel.Load")})};
      }
      if (s["name"] == "WinScreen")
        s["children"] = {Node("Next", {{{"type", "LoadLevel"}}, ClickTo("Canvas/WinScreen/Next", "LoadLevel.Adson")})};
    }
    level["objects"][1]["components"].push_back({{"type", "PauseGame"}, {"pauseUI", "Canvas/PauseScreen"}});
    level["objects"][1]["components"].push_back({{"type", "ResumeGame"}, {"pauseUI", "Canvas/PauseScreen"}});
    Write("scenes/Level.json", level);

    e = std::make_unique<engine::Engine>(engine::EngineOptions{.contentFolder = dir_.string()});
    leveltest::AddContent(e->content());
  }
  ~Game() {
    // The engine is released first because it was opened on the folder that is removed next.
    e.reset();
    std::filesystem::remove_all(dir_);
  }

  void click(const std::string& path) {
    engine::Object* o = e->find(path);
    ASSERT_NE(o, nullptr) << path;
    o->component<engine::Button>()->click();
  }
  bool active(const std::string& path) {
    engine::Object* o = e->find(path);
    return o && o->active();
  }

  std::unique_ptr<engine::Engine> e;

 private:
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // the engine reads it. The folder must already exist.
  void Write(const std::string& file, const Json& j) { std::ofstream(dir_ / file) << j.dump(1); }
  std::filesystem::path dir_;
};

}  // namespace

TEST(LoadLevel, RetryFromAPauseStartsTheLevelAgainAtNormalSpeed) {
  Game g;
  ASSERT_TRUE(g.e->loadSceneNow(1));
  g.e->runFrame();
  g.e->time().fixedDeltaTime = 0.001f;  // left by a slow-motion zone
  AmmoCount::Ammo = 1;                  // three shots spent

  g.click("Canvas/Pause");
  EXPECT_EQ(g.e->time().timeScale, 0.0f);
  EXPECT_TRUE(g.active("Canvas/PauseScreen"));
  // Frames still run during a pause, and none of them may set time going again.
  g.e->runFrames(3);
  EXPECT_EQ(g.e->time().timeScale, 0.0f);

  g.click("Canvas/PauseScreen/Retry");
  // Checked before any frame has run: the click itself restores the speed, not the scene switch
  // that follows.
  EXPECT_EQ(g.e->time().timeScale, 1.0f);
  g.e->runFrame();  // the scene switches at the end of this frame
  g.e->runFrame();  // and its components start
  EXPECT_EQ(g.e->activeSceneIndex(), 1);
  EXPECT_FALSE(g.active("Canvas/PauseScreen"));
  // The one remaining shot is replaced by the scene's AmmoLevel of 4, which shows that the level
  // really started again.
  EXPECT_EQ(AmmoCount::Ammo, 4);
  EXPECT_EQ(g.e->time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(g.e->time().fixedDeltaTime, 0.001f) << "Retry leaves the step length alone";
}

TEST(LoadLevel, ResumeHidesThePauseScreen) {
  Game g;
  ASSERT_TRUE(g.e->loadSceneNow(1));
  g.e->runFrame();
  g.click("Canvas/Pause");
  g.click("Canvas/PauseScreen/Resume");
  EXPECT_EQ(g.e->time().timeScale, 1.0f);
  EXPECT_FALSE(g.active("Canvas/PauseScreen"));
  // Only the pause screen may be hidden; Level carries the pause and resume components and has to
  // stay active.
  EXPECT_TRUE(g.active("Level"));
}

TEST(LoadLevel, LoadOpensItsSceneOnTheLastLevelPage) {
  Game g;
  ASSERT_TRUE(g.e->loadSceneNow(1));
  g.e->runFrame();
  // Two different values, so that the click's change of ActiveScreen from 1 to 6, the value of
  // ActiveLevels, can be seen.
  MenuMater::ActiveScreen = 1;
  MenuMater::ActiveLevels = 6;
  g.e->time().fixedDeltaTime = 0.002f;
  g.click("Canvas/Pause");
  g.click("Canvas/PauseScreen/Menu");
  EXPECT_EQ(g.e->time().timeScale, 1.0f);
  EXPECT_EQ(MenuMater::ActiveScreen, 6);
  // One frame is enough here: the scene switches at its end, and the marker only has to exist,
  // with no components to start.
  g.e->runFrame();
  EXPECT_EQ(g.e->activeSceneIndex(), 0);
  EXPECT_NE(g.e->find("MenuMarker"), nullptr);
  EXPECT_FLOAT_EQ(g.e->time().fixedDeltaTime, 0.002f);
}

TEST(LoadLevel, AdsonCountsOneLevelPerPress) {
  Game g;
  ASSERT_TRUE(g.e->loadSceneNow(1));
  g.e->runFrame();
  // The fixture keeps this screen inactive until a win, so it is shown by hand before its button
  // is pressed.
  g.e->find("Canvas/WinScreen")->setActive(true);
  for (int i = 0; i < 3; ++i) g.click("Canvas/WinScreen/Next");
  EXPECT_EQ(InitializeAd::LevelsComp, 3);
  // No frame has run since the first press, so a scene change could not have taken place yet and
  // all three presses reach the same button.
  EXPECT_EQ(g.e->activeSceneIndex(), 1);
}
