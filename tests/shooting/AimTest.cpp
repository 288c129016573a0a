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
                Node("Controls", {{{"type", "MoveAim"}, {"Aim", "Aim"}, {"MoveSpeed", 4}}})}));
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

}  // namespace
}  // namespace game::shootingtest
