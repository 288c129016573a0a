// How sprites move while drawn: what a "motion" entry may hold, and the poses
// of particles and of a defeated figure over their lives.
#include <gtest/gtest.h>

#include "platform/drawing/SpriteMotion.h"

namespace engine {
namespace {

// Wraps the motion text in a definition with shape "none", so a case spells out its motion entry
// alone. Messages land in the caller's vector, which must start empty where a test counts them.
SpriteMotion Parse(const char* motion, std::vector<std::string>& errors) {
  return ParseSpriteMotion(Json::parse(std::string(R"({"shape": "none", "motion": )") + motion + "}"), errors);
}

TEST(SpriteMotion, ReadsEveryPartAndNamesItsSprites) {
  std::vector<std::string> errors;
  SpriteMotion m = Parse(R"({"breathe": [0.04, 2], "blink": {"sprite": "Lids", "every": 3, "for": 0.1},
      "hurt": "Bruise", "pips": {"sprite": "Pip", "lost": "PipLost", "at": [0, 1.2], "spacing": 0.3},
      "defeat": {"kind": "fall", "seconds": 0.5}, "appear": {"delay": 0.2, "seconds": 0.1, "from": 0.5},
      "fade": {"after": 0.3, "seconds": 0.2},
      "particles": [{"sprite": "Chip", "count": 4, "speed": [1, 2], "gravity": 9, "seconds": 0.5}]})",
                         errors);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_TRUE(m.any());
  EXPECT_TRUE(m.aged());
  EXPECT_EQ(m.defeat, SpriteMotion::Defeat::Fall);
  ASSERT_EQ(m.particles.size(), 1u);
  EXPECT_EQ(m.particles[0].count, 4);
  // The order counts too: blink, hurt, pips with its lost sprite, then particles. Defeat, appear
  // and fade name no sprite and add nothing.
  EXPECT_EQ(m.spritesNamed(), (std::vector<std::string>{"Lids", "Bruise", "Pip", "PipLost", "Chip"}));

  EXPECT_FALSE(ParseSpriteMotion(Json::parse(R"({"shape": "box"})"), errors).any()) << "no motion, none drawn";
}

TEST(SpriteMotion, BadEntriesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([1, 2])", "\"motion\" must be an object"},
      {R"({"breathe": [0.1, 0]})", "its period must be above 0"},
      {R"({"blink": {"sprite": "", "every": 3}})", "\"sprite\" must name a sprite"},
      {R"({"pips": {"lost": "X"}})", "\"pips\" needs \"sprite\""},
      {R"({"defeat": {"kind": "melt"}})", "\"kind\" must be \"pop\" or \"fall\""},
      {R"({"fade": {"after": -1}})", "\"after\" must be a number of at least 0"},
      {R"({"particles": [{"count": 3}]})", "particles[0]: a group is"},
      {R"({"particles": [{"sprite": "Chip", "seconds": 0}]})", "particles[0]: \"seconds\" must be a number of at least 0.01"},
  };
  for (const auto& [motion, message] : cases) {
    std::vector<std::string> errors;
    Parse(motion, errors);
    // Each case must yield exactly one message, so a second complaint about the same entry fails
    // too. ASSERT leaves the test here, which keeps errors[0] below from reading an empty vector.
    ASSERT_EQ(errors.size(), 1u) << motion;
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
}

TEST(SpriteMotion, ParticlesFlyTheirWayFallAndGo) {
  ParticleGroup g;
  g.count = 12;
  g.direction = 0;  // along the sprite's right, which the sprite's turn makes up
  g.spread = 20;
  g.speed = {2, 3};
  g.seconds = 1;
  ParticleGroup heavy = g;
  heavy.gravity = 10;
  for (int i = 0; i < g.count; ++i) {
    ParticlePose early, late, falling;
    ASSERT_TRUE(ParticleAt(g, i, 90, 0.2f, 7, early)) << i;
    // The index and the closing 7 are the same in all three calls, so the poses can be compared as
    // one particle's, at two ages and with or without gravity.
    ASSERT_TRUE(ParticleAt(g, i, 90, 0.6f, 7, late)) << i;
    ASSERT_TRUE(ParticleAt(heavy, i, 90, 0.6f, 7, falling)) << i;
    EXPECT_GT(early.offset.y, 0.0f) << "thrown up";
    // The tangent of 20 degrees is about 0.364, rounded up to 0.37: at a height of 0.4 the
    // particle may be 0.148 off to either side.
    EXPECT_LE(std::abs(early.offset.x), early.offset.y * 0.37f) << "within 20 degrees of up";
    EXPECT_GT(late.offset.y, early.offset.y) << "still flying";
    // Free fall at 10 for 0.6 s would drop 1.8; asking for only 0.5 leaves room for a particle
    // that sets off late.
    EXPECT_LT(falling.offset.y, late.offset.y - 0.5f) << "gravity pulls it down";
    EXPECT_NEAR(falling.rotation, late.rotation, 1e-3f) << "pointing the way it left";
    EXPECT_LE(late.alpha, early.alpha) << "fading toward the end";
    ParticlePose gone;
    EXPECT_FALSE(ParticleAt(g, i, 90, 1.2f, 7, gone)) << "a particle lives its seconds, a little delay at most";
  }
}

TEST(SpriteMotion, ADefeatRunsItsCourseAndEnds) {
  for (auto kind : {SpriteMotion::Defeat::Pop, SpriteMotion::Defeat::Fall}) {
    DefeatPose start, middle, end;
    ASSERT_TRUE(DefeatAt(kind, 0.4f, 0, start));
    ASSERT_TRUE(DefeatAt(kind, 0.4f, 0.3f, middle));
    EXPECT_EQ(start.alpha, 1.0f);
    EXPECT_LT(middle.alpha, 1.0f);
    // The end is exclusive: at an age equal to the 0.4 s length there is no pose left.
    EXPECT_FALSE(DefeatAt(kind, 0.4f, 0.4f, end));
    // The gtest macro carries a complete if and else of its own, so the else below pairs with the
    // test of kind.
    if (kind == SpriteMotion::Defeat::Fall) EXPECT_LT(middle.rotation, -45.0f) << "tipped over";
    else EXPECT_GT(middle.scale.y, 1.1f) << "swollen";
  }
  DefeatPose none;
  EXPECT_FALSE(DefeatAt(SpriteMotion::Defeat::None, 0.4f, 0, none)) << "a figure without a defeat just goes";
}

TEST(SpriteMotion, BreathingStretchesAboutTheFeetAndBlinksComeAndGo) {
  std::vector<std::string> errors;
  SpriteMotion m = Parse(R"({"breathe": [0.05, 2], "blink": {"sprite": "Lids", "every": 3, "for": 0.15}})", errors);
  float least = 2, most = 0;
  int blinking = 0;
  for (int frame = 0; frame < 600; ++frame) {  // ten seconds
    MotionPose p = PoseAt(m, {1, 1.5f}, 0, frame / 60.0f, 3);
    EXPECT_EQ(p.pivot.y, -0.75f);
    least = std::min(least, p.scale.y), most = std::max(most, p.scale.y);
    blinking += p.blinking;
  }
  // A period of 2 s is 120 frames, so the run samples five whole breaths, finely enough to come
  // within 0.01 of 1 - 0.05 and 1 + 0.05.
  EXPECT_NEAR(least, 0.95f, 0.01f);
  EXPECT_NEAR(most, 1.05f, 0.01f);
  // At 60 frames a second 0.15 s is 9 frames, and ten seconds hold three or four blinks, so 27 to
  // 36 frames. Counting 8 and 10 a blink allows for rounding at its ends.
  EXPECT_GE(blinking, 3 * 8);  // three blinks of nine frames or so
  EXPECT_LE(blinking, 4 * 10);
}

}  // namespace
}  // namespace engine
