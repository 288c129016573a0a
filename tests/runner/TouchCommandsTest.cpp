// Direct aim through the runner's touch commands, on real levels: a finger
// on the play field puts the aim point at the canvas pixel under it within a
// frame, a drag carries it, lifting leaves it; the gun turns toward it at its
// own rate; it never fires; a touch on a control works the control. A level's
// overview takes the first press for itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/RunnerLevelTest.h"
#include "shooting/AmmoCount.h"
#include "shooting/Shooting.h"

namespace {

// The level camera starts at x 0 with a half-height of 8: 80 canvas pixels a unit.
constexpr float kPixelsPerUnit = 1280.0f / 16.0f;
constexpr const char* kAim = "Level/Shooter/Aim";

class TouchAim : public testsupport::RunnerLevelTest {
 protected:
  float aimX() { return e.find(kAim)->position().x; }
  // The aim point's x as a pixel of the 720-wide canvas.
  float aimPixel() { return 360 + aimX() * kPixelsPerUnit; }
  float gunTurn() { return e.find("Level/Shooter/GunMount")->rotation(); }
};

TEST_F(TouchAim, ThePressPutsTheAimPointUnderTheFingerWithinAFrameAndLiftingLeavesIt) {
  open(1);
  const int ammo = game::AmmoCount::Ammo;
  for (float x : {200.0f, 201.0f, 523.0f, 359.5f, 90.0f, 610.0f}) {
    SCOPED_TRACE(x);
    run("touch down " + std::to_string(x) + " 900");
    EXPECT_NEAR(aimPixel(), x, 0.05f) << "in the frame of the press";
    run("frames 1");
    EXPECT_NEAR(aimPixel(), x, 0.05f);
    run("frames 120");
    EXPECT_NEAR(aimPixel(), x, 0.05f) << "it was where it settles";
    run("touch up");
    run("frames 60");
    EXPECT_NEAR(aimPixel(), x, 0.05f) << "lifting leaves it";
  }
  EXPECT_EQ(game::AmmoCount::Ammo, ammo) << "aiming never fires";
  EXPECT_FALSE(game::Shooting::Fired);
}

// Past the rail's end the aim point rests against the wall, where the arrows
// leave it when held against it (within a twentieth of a pixel).
TEST_F(TouchAim, APointPastTheRailEndIsTheWallsPlaceAtOnce) {
  open(1);
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    run(std::string("press Level/UI/") + side);
    run("frames 300");
    run(std::string("release Level/UI/") + side);
    run("frames 30");
    const float wall = aimX();
    EXPECT_NEAR(std::abs(wall), 4.3f, 0.01f);
    run("touch down 360 900");
    run("touch up");
    run(wall < 0 ? "touch down 2 900" : "touch down 718 900");
    run("frames 1");
    EXPECT_NEAR(aimX(), wall, 0.004f);
    const float placed = aimX();
    run("frames 60");
    EXPECT_NEAR(aimX(), placed, 1e-5f) << "it rests where it was put";
    run("touch up");
  }
}

TEST_F(TouchAim, ADragCarriesTheAimPointFrameByFrame) {
  open(1);
  run("touch down 360 900");
  for (float x : {380.0f, 450.0f, 600.0f, 590.5f, 150.25f, 40.0f}) {
    SCOPED_TRACE(x);
    run("touch move " + std::to_string(x) + " 700");
    run("frames 1");
    EXPECT_NEAR(aimPixel(), x, 0.05f);
  }
  run("touch move 720 700");  // the canvas's edge, past the rail's end: to the wall
  run("frames 1");
  EXPECT_NEAR(aimX(), 4.295f, 0.01f);
  run("touch move 300 700");
  run("touch up");
  run("frames 60");
  EXPECT_NEAR(aimPixel(), 300, 0.05f);
}

// The aim point jumps; the gun does not: it turns by its own rate (a fifth of
// the remaining turn a step), so a shot fired at once goes where the gun points.
TEST_F(TouchAim, TheGunStillTurnsAtItsOwnRate) {
  open(1);
  run("frames 60");
  const float straight = gunTurn();
  run("touch down 650 900");
  run("frames 1");
  const float early = gunTurn();
  const float wanted =
      std::atan2(e.find(kAim)->position().y - e.find("Level/Shooter/GunMount")->position().y,
                 e.find(kAim)->position().x - e.find("Level/Shooter/GunMount")->position().x) * 57.29578f;
  EXPECT_LT(std::abs(early - straight), 0.5f * std::abs(wanted - straight)) << "not there in one frame";
  run("frames 60");
  EXPECT_NEAR(gunTurn(), wanted, 0.05f);
}

TEST_F(TouchAim, ATouchOnTheFireButtonFiresAndDoesNotAim) {
  open(12);
  const float before = aimPixel();
  const int ammo = game::AmmoCount::Ammo;
  run("touch down 600 1180");  // the fire button, canvas (240, -540)
  run("touch up");
  run("frames 30");
  EXPECT_EQ(game::AmmoCount::Ammo, ammo - 1);
  EXPECT_NEAR(aimPixel(), before, 0.05f);
}

TEST_F(TouchAim, ATouchOnTheArrowButtonIsOneFineStep) {
  open(12);
  const float before = aimPixel();
  run("touch down 260 1180");  // the right arrow, canvas (-100, -540)
  run("frames 3");
  run("touch up");
  run("frames 30");
  EXPECT_NEAR(aimPixel() - before, 1.0f, 0.01f);
}

// The press that ends the overview does nothing else: no shot from FIRE or
// Space, no aim from the field. Level 15's gun fires rockets.
TEST_F(TouchAim, ThePressThatEndsTheOverviewDoesNothingElse) {
  struct Case {
    const char* what;
    std::vector<std::string> press;
  };
  const Case cases[] = {
      {"a tap on FIRE", {"touch down 600 1180", "touch up"}},
      {"Space", {"key Space"}},
      {"a tap on the field", {"touch down 600 900", "touch up"}},
      {"a held arrow key", {"keydown Right", "frames 30", "keyup Right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run("load 15");
    run("frames 5");
    engine::Object& card = *e.find("Level/UI/TitleCard");
    ASSERT_TRUE(card.active()) << "the level opens with its overview";
    const int ammo = game::AmmoCount::Ammo;
    const float aim = aimX();
    for (const std::string& line : c.press) run(line);
    EXPECT_FALSE(card.active()) << "the overview is over";
    run("frames 60");
    EXPECT_EQ(game::AmmoCount::Ammo, ammo) << "no shot spent";
    EXPECT_FALSE(game::Shooting::Fired);
    EXPECT_EQ(aimX(), aim) << "no aim";
    EXPECT_TRUE(e.findAll<game::Shooting>().size() == 1);
  }
  // Past the overview, the same tap fires.
  const int ammo = game::AmmoCount::Ammo;
  run("touch down 600 1180");
  run("touch up");
  run("frames 2");
  EXPECT_EQ(game::AmmoCount::Ammo, ammo - 1);
}

TEST_F(TouchAim, BadTouchLinesSayWhy) {
  open(12);
  for (const char* line : {"touch", "touch down 10", "touch down 800 10", "touch move 10 -1", "touch up 3 4",
                           "touch down x 4", "touch tap 3 4"}) {
    std::string why;
    EXPECT_FALSE(runner.runLine(line, why)) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
}

}  // namespace
