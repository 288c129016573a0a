// The aim point slides with the controls; the gun turns toward it by a
// fraction of the remaining turn per step.
#include <gtest/gtest.h>

#include <cmath>

#include "ShootingFixture.h"
#include "shooting/MoveAim.h"
#include "shooting/WeaponRotate.h"

namespace game::shootingtest {
namespace {

// A gun pivot at the origin and an aim point at `aim`.
void LoadTurret(engine::Engine& e, engine::Vec2 aim, float aimspeed = 10, float startRotation = 0) {
  Load(e, Scene({Node("Aim", Json::array(), aim),
                 Node("Gun", {{{"type", "WeaponRotate"}, {"target", "Aim"}, {"aimspeed", aimspeed}}}, {0, 0},
                      startRotation)}));
  e.runFrame(0);
}

float GunRotation(engine::Engine& e) { return e.find("Gun")->rotation(); }

TEST(WeaponRotate, OneStepCoversTwoTenthsOfTheTurn) {
  engine::Engine e;
  LoadTurret(e, {0, 5});
  Steps(e, 1);
  EXPECT_NEAR(GunRotation(e), 18.0f, 1e-3f);
  Steps(e, 1);
  EXPECT_NEAR(GunRotation(e), 18.0f + 0.2f * 72.0f, 1e-3f);
}

TEST(WeaponRotate, TurnPerStepFollowsTheStepLength) {
  struct Case {
    float aimspeed, step, expected;
  };
  // Slow motion's short step turns less; a fraction above 1 counts as 1.
  for (Case c : {Case{10, 0.001f, 0.9f}, Case{10, 0.05f, 45.0f}, Case{100, 0.02f, 90.0f}}) {
    SCOPED_TRACE(testing::Message() << "aimspeed " << c.aimspeed << " step " << c.step);
    engine::Engine e;
    e.time().fixedDeltaTime = c.step;
    LoadTurret(e, {0, 5}, c.aimspeed);
    Steps(e, 1);
    EXPECT_NEAR(GunRotation(e), c.expected, 1e-3f);
  }
}

TEST(WeaponRotate, TurnsTheShortWayRound) {
  engine::Engine e;
  LoadTurret(e, {-5, -0.1f}, 10, 170);  // target just past 180 degrees
  Steps(e, 1);
  float target = std::atan2(-0.1f, -5.0f) * 57.29578f + 360.0f;  // about 181.1
  EXPECT_NEAR(engine::WrapDegrees(GunRotation(e) - (170 + 0.2f * (target - 170))), 0.0f, 1e-3f);
}

TEST(WeaponRotate, StandsStillAtTimeScaleZero) {
  engine::Engine e;
  LoadTurret(e, {0, 5});
  e.time().timeScale = 0;
  e.runFrames(30);
  EXPECT_EQ(GunRotation(e), 0.0f);
}

// The aim rides a frictionless rail under gravity: only its sideways speed is set.
class MoveAimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load(e,
         Scene({Node("Aim",
                     {{{"type", "RigidBody"}, {"freezeRotation", true}}, {{"type", "CircleCollider"}, {"radius", 0.2}}},
                     {0, 5}),
                Node("Controls", {{{"type", "MoveAim"}, {"Aim", "Aim"}, {"MoveSpeed", 4}, {"FineStep", 0.0125}}})}));
    e.runFrame(0);
  }
  MoveAim& controls() { return *e.find("Controls")->component<MoveAim>(); }
  engine::Engine e;
};

TEST_F(MoveAimTest, HeldControlSetsTheSidewaysSpeedAndLeavesTheFall) {
  controls().StartMoving(-1);
  Steps(e, 10);
  engine::Vec2 v = VelocityOf(e.find("Aim"));
  EXPECT_NEAR(v.x, -4.0f, 1e-4f);
  EXPECT_LT(v.y, -1.0f) << "gravity keeps acting";
  EXPECT_LT(e.find("Aim")->position().x, -0.5f);

  controls().StartMoving(0);  // released
  Steps(e, 1);
  EXPECT_NEAR(VelocityOf(e.find("Aim")).x, 0.0f, 1e-4f);
}

TEST_F(MoveAimTest, HalfInputHalfSpeed) {
  controls().StartMoving(0.5f);
  Steps(e, 3);
  EXPECT_NEAR(VelocityOf(e.find("Aim")).x, 2.0f, 1e-4f);
}

float AimX(engine::Engine& e) { return e.find("Aim")->position().x; }

TEST_F(MoveAimTest, ATapOnAControlIsOneFineStep) {
  struct Case {
    const char* name;
    float input;
    int framesHeld;  // 60 a second; 0: let go in the same frame
  };
  // Shorter than 0.15 s, at any top speed, left or right: one fine step.
  for (Case c : {Case{"same frame", 1, 0}, Case{"60 ms", 1, 4}, Case{"140 ms left", -1, 8}, Case{"slow", 0.1f, 5}}) {
    SCOPED_TRACE(c.name);
    const float start = AimX(e);
    controls().Hold(c.input);
    e.runFrames(c.framesHeld);
    controls().LetGo(c.input);
    e.runFrames(30);
    EXPECT_NEAR(AimX(e) - start, (c.input < 0 ? -1 : 1) * 0.0125f, 1e-5f);
    EXPECT_NEAR(VelocityOf(e.find("Aim")).x, 0.0f, 1e-6f);
  }
}

TEST_F(MoveAimTest, HoldingSpeedsUpSmoothlyToTheHeldInput) {
  for (float input : {1.0f, -0.1f}) {
    SCOPED_TRACE(input);
    controls().Hold(input);
    float last = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a second
      e.runFrame();
      float speed = std::abs(VelocityOf(e.find("Aim")).x);
      if (frame > 1 && frame < 9) {
        EXPECT_EQ(speed, 0.0f) << "still a tap at frame " << frame;
      } else if (frame > 9) {
        EXPECT_GE(speed, last) << "frame " << frame;
        EXPECT_LE(speed - last, 0.2f * 4 * std::abs(input)) << "no jump at frame " << frame;
      }
      last = speed;
    }
    e.runFrames(60);
    EXPECT_NEAR(VelocityOf(e.find("Aim")).x, 4 * input, 1e-4f) << "full held speed";
    controls().LetGo(input);
    e.runFrames(2);
    EXPECT_NEAR(VelocityOf(e.find("Aim")).x, 0.0f, 1e-6f);
  }
}

// Rolling from one arrow to the other (or a finger and a key): letting go of
// the first keeps the second going; letting go of the second goes back to the
// first while it is held; the last one let go stops the aim.
TEST_F(MoveAimTest, LettingGoOfOneOfTwoHeldArrowsGoesOnWithTheOther) {
  auto speed = [&] { return VelocityOf(e.find("Aim")).x; };
  controls().Hold(-1);
  e.runFrames(60);
  controls().Hold(1);
  e.runFrames(60);
  EXPECT_NEAR(speed(), 4, 1e-4f) << "the latest arrow moves the aim";
  controls().LetGo(-1);
  e.runFrames(2);
  EXPECT_NEAR(speed(), 4, 1e-4f) << "the right arrow is still held";
  controls().Hold(-1);
  e.runFrames(60);
  controls().LetGo(-1);  // the one moving, with the right arrow still held
  e.runFrames(60);
  EXPECT_NEAR(speed(), 4, 1e-4f) << "back to the right arrow";
  controls().LetGo(1);
  e.runFrames(2);
  EXPECT_NEAR(speed(), 0.0f, 1e-6f);
  const float at = AimX(e);
  controls().Hold(1);  // a fresh press afterwards is a tap again: one fine step
  controls().LetGo(1);
  e.runFrames(30);
  EXPECT_NEAR(AimX(e) - at, 0.0125f, 1e-5f);
}

// A press on the field puts the aim point there at once, no physics step
// needed; the steps then hold it, and a drag carries it.
TEST_F(MoveAimTest, APlayFieldPressPutsTheAimPointThereAndTheStepsHoldIt) {
  controls().fieldDown({1.234f, 0});
  EXPECT_NEAR(AimX(e), 1.234f, 1e-6f);
  Steps(e, 20);
  EXPECT_NEAR(AimX(e), 1.234f, 1e-5f);
  controls().fieldDrag({-0.5f, 3});
  EXPECT_NEAR(AimX(e), -0.5f, 1e-6f);
  Steps(e, 20);
  EXPECT_NEAR(AimX(e), -0.5f, 1e-5f);
  controls().Hold(1);  // a control takes over from the finger
  controls().LetGo(1);
  Steps(e, 10);
  EXPECT_NEAR(AimX(e), -0.5f + 0.0125f, 1e-5f);
}

}  // namespace
}  // namespace game::shootingtest
