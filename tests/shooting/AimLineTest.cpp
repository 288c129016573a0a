// The aim line on a real level: it lies along the barrel toward the aim
// point, and the player's setting shows or hides it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../support/GameLevelTest.h"
#include "platform/Settings.h"
#include "platform/drawing/SpriteRenderer.h"
#include "shooting/MoveAim.h"

namespace game {
namespace {

class AimLineOnALevel : public testsupport::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    // The setting is static and outlives a test, so it is set before the level opens and set again
    // in TearDown.
    engine::Settings::aimLine = true;
    Open(e, 3);
  }
  void TearDown() override {
    engine::Settings::aimLine = true;
    GameLevelTest::TearDown();
  }
  engine::Object& line() { return *e.find("Level/Shooter/GunMount/AimLine"); }
  engine::Engine e{GameContent()};
};

// Direction in degrees, between -180 and 180: from (0, 0) to (-1, 1) is 135. The factor is 180
// divided by pi.
float Degrees(engine::Vec2 from, engine::Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }

TEST_F(AimLineOnALevel, ItPointsWhereTheGunTurnsToward) {
  e.find("Level/Rules")->component<MoveAim>()->fieldDown({-2.5f, 0});
  // Two seconds at 60 frames a second, enough for the aim to slide over and the gun to finish
  // turning.
  e.runFrames(120);
  const engine::Vec2 mount = e.find("Level/Shooter/GunMount")->position().xy();
  const float toAim = Degrees(mount, e.find("Level/Shooter/Aim")->position().xy());
  EXPECT_GT(toAim, 100.0f) << "aimed up and to the left";
  // Position and rotation are checked apart, since a line turned the right way could still lie
  // beside the barrel.
  EXPECT_NEAR(Degrees(mount, line().position().xy()), toAim, 2.0f);
  EXPECT_NEAR(line().rotation(), toAim, 0.5f);
}

TEST_F(AimLineOnALevel, TheSettingShowsOrHidesIt) {
  auto* r = line().component<engine::SpriteRenderer>();
  EXPECT_TRUE(r->visible);
  engine::Settings::aimLine = false;
  // The renderer's flag is only expected to follow the setting after a frame has run.
  e.runFrame();
  EXPECT_FALSE(r->visible);
  engine::Settings::aimLine = true;
  e.runFrame();
  EXPECT_TRUE(r->visible);
}

}  // namespace
}  // namespace game
