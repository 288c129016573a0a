// Direct aim through the runner's touch commands, on a real level: a finger
// on the play field brings the aim point to the canvas pixel under it and
// holds it there; it never fires; a touch on a control works the control.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "../support/GameLevelTest.h"
#include "app/GameServices.h"
#include "runner/Runner.h"
#include "shooting/AmmoCount.h"
#include "shooting/Shooting.h"

namespace {

// Level 12's camera starts at x 0 with a half-height of 8: 80 canvas pixels a unit.
constexpr float kPixelsPerUnit = 1280.0f / 16.0f;

class TouchAim : public testsupport::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    app::InstallGameServices(e);
    app::AddGameCommands(runner, e);
    ASSERT_TRUE(e.loadSceneNow(12));
    run("frames 5");
  }
  void run(const std::string& line) {
    std::string why;
    ASSERT_TRUE(runner.runLine(line, why)) << line << ": " << why;
  }
  // The aim point's x as a pixel of the 720-wide canvas.
  float aimPixel() { return 360 + e.find("Level/Shooter/Aim")->position().x * kPixelsPerUnit; }

  engine::Engine e{GameContent()};
  std::ostringstream out;
  runner::Runner runner{e, out};
};

TEST_F(TouchAim, TheAimPointStopsOnThePixelUnderTheFingerAndStaysWhenLifted) {
  const int ammo = game::AmmoCount::Ammo;
  for (float x : {200.0f, 201.0f, 523.0f, 359.5f, 90.0f}) {
    SCOPED_TRACE(x);
    run("touch down " + std::to_string(x) + " 500");
    run("frames 120");
    EXPECT_NEAR(aimPixel(), x, 0.05f);
    run("touch up");
    run("frames 60");
    EXPECT_NEAR(aimPixel(), x, 0.05f) << "lifting keeps it";
  }
  EXPECT_EQ(game::AmmoCount::Ammo, ammo) << "aiming never fires";
  EXPECT_FALSE(game::Shooting::Fired);
}

TEST_F(TouchAim, DraggingMovesTheTargetAndTheSpeedStaysTheAimSpeed) {
  run("touch down 360 400");
  run("touch move 600 300");
  const float start = aimPixel();
  run("frames 6");  // 0.1 s: at most 3 units a second, 24 pixels
  EXPECT_NEAR(aimPixel() - start, 24.0f, 1.0f);
  run("frames 120");
  EXPECT_NEAR(aimPixel(), 600, 0.05f);
  run("touch move 150.25 700");
  run("touch up");  // lifted on the way: it still goes where the finger left it
  run("frames 120");
  EXPECT_NEAR(aimPixel(), 150.25f, 0.05f);
}

TEST_F(TouchAim, APointPastTheRailEndStopsAtTheWall) {
  run("touch down 2 500");
  run("frames 200");
  // The walls' inner faces at x -4.5, the aim point's radius 0.2.
  EXPECT_NEAR(e.find("Level/Shooter/Aim")->position().x, -4.3f, 0.02f);
}

TEST_F(TouchAim, ATouchOnTheFireButtonFiresAndDoesNotAim) {
  const float before = aimPixel();
  const int ammo = game::AmmoCount::Ammo;
  run("touch down 600 1180");  // the fire button, canvas (240, -540)
  run("touch up");
  run("frames 30");
  EXPECT_EQ(game::AmmoCount::Ammo, ammo - 1);
  EXPECT_NEAR(aimPixel(), before, 0.05f);
}

TEST_F(TouchAim, ATouchOnTheArrowButtonIsOneFineStep) {
  const float before = aimPixel();
  run("touch down 260 1180");  // the right arrow, canvas (-100, -540)
  run("frames 3");
  run("touch up");
  run("frames 30");
  EXPECT_NEAR(aimPixel() - before, 1.0f, 0.01f);
}

TEST_F(TouchAim, TheFirstTouchEndsTheOverviewAndAimsAsWell) {
  engine::Object& card = *e.find("Level/UI/TitleCard");
  ASSERT_TRUE(card.active()) << "level 12 opens with its overview";
  run("touch down 500 300");
  EXPECT_FALSE(card.active());
  run("frames 120");
  EXPECT_NEAR(aimPixel(), 500, 0.05f);
}

TEST_F(TouchAim, BadTouchLinesSayWhy) {
  for (const char* line : {"touch", "touch down 10", "touch down 800 10", "touch move 10 -1", "touch up 3 4",
                           "touch down x 4", "touch tap 3 4"}) {
    std::string why;
    EXPECT_FALSE(runner.runLine(line, why)) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
}

}  // namespace
