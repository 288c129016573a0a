// The passing draw effects: they run out in real time, and reduced motion
// switches off every jolt, flash, shake and fade while the texts stay.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Settings.h"
#include "platform/drawing/Effects.h"

namespace engine {
namespace {

constexpr ObjectId kEnemy{3, 1};

float Length(Vec2 v) { return std::hypot(v.x, v.y); }

// Every effect at once, as a TNT chain hitting a wounded enemy would ask for.
void StartAll() {
  Effects::Clear();
  Effects::ShakeCamera(0.2f, 0.3f);
  Effects::Hit(kEnemy, 0.35f, 0.12f);
  Effects::Label(kEnemy, "1 HP");
  Effects::Caption({1, 2}, "CHAIN x2", 0.9f);
  Effects::Fade(0.25f);
  Effects::Advance(0.03f);
  Effects::Seen(kEnemy, {0, 0}, {0, 0.5f});
}

TEST(Effects, ShowWhileTheyLastAndRunOut) {
  Settings::reducedMotion = false;
  StartAll();
  EXPECT_GT(Length(Effects::CameraOffset()), 0.0f);
  EXPECT_GT(Effects::FlashOf(kEnemy), 0.5f);
  EXPECT_NE(Effects::ShakeOf(kEnemy), 0.0f);
  EXPECT_GT(Effects::FadeAlpha(), 0.5f);
  EXPECT_EQ(Effects::Texts().size(), 2u);

  for (int i = 0; i < 60; ++i) {  // one second of frames, the enemy still drawn
    Effects::Advance(1 / 60.0f);
    Effects::Seen(kEnemy, {0, 0}, {0, 0.5f});
  }
  EXPECT_EQ(Length(Effects::CameraOffset()), 0.0f);
  EXPECT_EQ(Effects::FlashOf(kEnemy), 0.0f);
  EXPECT_EQ(Effects::ShakeOf(kEnemy), 0.0f);
  EXPECT_EQ(Effects::FadeAlpha(), 0.0f);
  ASSERT_EQ(Effects::Texts().size(), 1u) << "the caption rose and went; the hit points stay";
  EXPECT_EQ(Effects::Texts()[0].text, "1 HP");

  for (int i = 0; i < 3; ++i) Effects::Advance(1 / 60.0f);  // the enemy no longer drawn
  EXPECT_TRUE(Effects::Texts().empty());
  EXPECT_FALSE(Effects::AnyOnObjects());
}

TEST(Effects, ReducedMotionLeavesNoJoltFlashShakeOrFadeButKeepsTheTexts) {
  StartAll();
  Settings::reducedMotion = true;
  EXPECT_EQ(Length(Effects::CameraOffset()), 0.0f);
  EXPECT_EQ(Effects::FlashOf(kEnemy), 0.0f);
  EXPECT_EQ(Effects::ShakeOf(kEnemy), 0.0f);
  EXPECT_EQ(Effects::FadeAlpha(), 0.0f);
  EXPECT_EQ(Effects::Texts().size(), 2u);
  // Switched back mid-effect, what is left of it shows again.
  Settings::reducedMotion = false;
  EXPECT_GT(Effects::FlashOf(kEnemy), 0.0f);
}

TEST(Effects, ChainedJoltsBuildUpToALimit) {
  Settings::reducedMotion = false;
  Effects::Clear();
  Effects::ShakeCamera(0.2f, 0.3f);
  float single = 0, chained = 0;
  for (int i = 0; i < 30; ++i) {
    Effects::Advance(0.001f);
    single = std::max(single, Length(Effects::CameraOffset()));
  }
  for (int link = 0; link < 6; ++link) Effects::ShakeCamera(0.2f, 0.3f);
  for (int i = 0; i < 30; ++i) {
    Effects::Advance(0.001f);
    chained = std::max(chained, Length(Effects::CameraOffset()));
  }
  EXPECT_GT(chained, single * 1.5f);
  EXPECT_LE(chained, 0.6f * std::sqrt(2.0f) + 1e-4f);
}

}  // namespace
}  // namespace engine
