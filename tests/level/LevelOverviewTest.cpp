// The opening overview of a level, on the game's own levels: the drawn view
// takes in the whole level and glides down to the camera's own; the title
// shows meanwhile; a press ends it; the camera's own view and the level's
// play never change for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/GameLevelTest.h"
#include "level/LevelOverview.h"
#include "platform/Settings.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

class Overview : public testsupport::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    engine::Settings::reducedMotion = false;
  }
  void TearDown() override {
    engine::Settings::reducedMotion = false;
    GameLevelTest::TearDown();
  }
  static void load(engine::Engine& e, int scene) { Open(e, scene); }
  static engine::Engine* Make() { return new engine::Engine(GameContent()); }
  static engine::Camera& CameraOf(engine::Engine& e) {
    return *e.find("Level/Camera Rig/Main Camera")->component<engine::Camera>();
  }
  static LevelOverview& OverviewOf(engine::Engine& e) {
    return *e.find("Level/Camera Rig/Main Camera")->component<LevelOverview>();
  }
  static engine::Object& Card(engine::Engine& e) { return *e.find("Level/UI/TitleCard"); }
};

TEST_F(Overview, ATallLevelIsShownWholeThenTheViewGlidesDownToTheGun) {
  std::unique_ptr<engine::Engine> e(Make());
  load(*e, 20);  // its enemy sits in a bunker at y 10.4, above the view (top 8)
  engine::Camera& cam = CameraOf(*e);
  EXPECT_TRUE(Card(*e).active());
  EXPECT_EQ(Card(*e).component<engine::Text>()->text, "Level 20");
  const float whole = cam.shownSize;
  const float top = cam.shownCentre.y + cam.shownSize, bottom = cam.shownCentre.y - cam.shownSize;
  EXPECT_GT(top, e->find("Enemy")->position().y + 0.5f) << "the enemy in view";
  EXPECT_NEAR(bottom, -8.0f, 1e-4f) << "the gun's end stays in view";

  e->runFrames(59);  // 1 s: held on the whole level
  EXPECT_FLOAT_EQ(cam.shownSize, whole);
  e->runFrames(45);  // half way down
  EXPECT_LT(cam.shownSize, whole - 0.2f);
  EXPECT_GT(cam.shownSize, cam.size + 0.2f);
  EXPECT_TRUE(Card(*e).active());
  e->runFrames(46);  // 2.5 s: the camera's own view
  EXPECT_EQ(cam.shownSize, 0.0f);
  EXPECT_FALSE(Card(*e).active());
  EXPECT_FALSE(OverviewOf(*e).showing());
}

// The whole view reaches past the highest object (level 20's bunker roof, at
// 11.75) by the margin and then by the band the panels at the top of the
// screen take, so nothing of the level starts under them.
TEST_F(Overview, TheHighestObjectStaysBelowThePanelsAtTheTop) {
  std::unique_ptr<engine::Engine> e(Make());
  load(*e, 20);
  const engine::Camera& cam = CameraOf(*e);
  const LevelOverview& overview = OverviewOf(*e);
  ASSERT_GT(overview.TopBand, 0.0f);
  const float canvasPerWorld = engine::kCanvasHeight / (2 * cam.shownSize);
  const float above = cam.shownCentre.y + cam.shownSize - e->find("Bunker Roof")->position().y;
  EXPECT_NEAR(above * canvasPerWorld, overview.Margin * canvasPerWorld + overview.TopBand, 0.01f);
}

TEST_F(Overview, ALevelThatFitsTheViewOnlyShowsItsTitle) {
  std::unique_ptr<engine::Engine> e(Make());
  load(*e, 1);
  EXPECT_EQ(CameraOf(*e).shownSize, 0.0f);
  EXPECT_EQ(Card(*e).component<engine::Text>()->text, "Level 1");
  EXPECT_TRUE(Card(*e).active());
  e->runFrames(60);
  EXPECT_FALSE(Card(*e).active());
}

TEST_F(Overview, AnyPressEndsIt) {
  std::unique_ptr<engine::Engine> e(Make());
  load(*e, 20);
  e->runFrames(10);
  OverviewOf(*e).anyPress();
  EXPECT_EQ(CameraOf(*e).shownSize, 0.0f);
  EXPECT_FALSE(Card(*e).active());
  e->runFrames(5);
  EXPECT_EQ(CameraOf(*e).shownSize, 0.0f) << "it does not come back";
}

TEST_F(Overview, ReducedMotionCutsInsteadOfGliding) {
  engine::Settings::reducedMotion = true;
  std::unique_ptr<engine::Engine> e(Make());
  load(*e, 20);
  const float whole = CameraOf(*e).shownSize;
  e->runFrames(110);
  EXPECT_FLOAT_EQ(CameraOf(*e).shownSize, whole);
  e->runFrames(40);
  EXPECT_EQ(CameraOf(*e).shownSize, 0.0f);
}

// The same shots with the overview skipped at once or left to run: every
// object ends in the same place.
TEST_F(Overview, ThePlayIsTheSameWithOrWithoutIt) {
  auto play = [&](bool skip) {
    engine::Registry::Get().resetClassFields();
    std::unique_ptr<engine::Engine> e(Make());
    load(*e, 12);
    if (skip) OverviewOf(*e).anyPress();
    e->find("Level/UI/Fire")->component<engine::Button>()->click();
    e->runFrames(200);
    std::string where;
    for (engine::Object* o : e->allObjects())
      where += o->path() + " " + std::to_string(o->position().x) + " " + std::to_string(o->position().y) + "\n";
    return where;
  };
  EXPECT_EQ(play(true), play(false));
}

}  // namespace
}  // namespace game
