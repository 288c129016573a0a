// SVG sprites in the window: rasterised by SDL2_image, placed, stretched,
// turned, mirrored and tinted as any sprite, and rasterised once per size.
#include <gtest/gtest.h>

#include "FixtureFrame.h"
#include "platform/window/SvgTextures.h"

using engine::Color;

namespace {

const std::string kFixture = TRICKSHOT_TEST_DIR "/fixtures/svg";

struct SvgFrame : ::testing::Test, FixtureFrameOf {
  SvgFrame() : FixtureFrameOf(kFixture) {}
  void SetUp() override {
    start();
    renderer.draw(e);
  }
};

}  // namespace

// The flag is 2 x 1 units, scaled by 2: white on its left half, green on its right.
TEST_F(SvgFrame, APictureFillsItsSpriteSizeTurnedAndMirroredWithItsObject) {
  EXPECT_TRUE(Near(world(-4.5f, 4), Hex("#ffffff")));
  EXPECT_TRUE(Near(world(-1.5f, 4), Hex("#00ff00")));
  EXPECT_TRUE(Near(world(-3, 4.8f), Hex("#00ff00")));  // it reaches its full height, 2 units
  EXPECT_TRUE(Near(world(-0.8f, 4), Hex("#000000")));  // and no further than its width
  // flipX: green on the left.
  EXPECT_TRUE(Near(world(1.5f, 4), Hex("#00ff00")));
  EXPECT_TRUE(Near(world(4.5f, 4), Hex("#ffffff")));
  // Turned 90 degrees counter-clockwise: its right half points up.
  EXPECT_TRUE(Near(world(-3, -2.5f), Hex("#00ff00")));
  EXPECT_TRUE(Near(world(-3, -5.5f), Hex("#ffffff")));
  EXPECT_TRUE(Near(world(-4.8f, -4), Hex("#000000")));
}

TEST_F(SvgFrame, TheRenderersColourTintsThePictureAlphaIncluded) {
  EXPECT_TRUE(Near(world(1.5f, -4), Over(Hex("#ff000080"), Hex("#000000")), 0.02f));
  EXPECT_TRUE(Near(world(4.5f, -4), Hex("#000000")));  // green times red is black
}

TEST_F(SvgFrame, AnSvgDetailDrawsOverTheBody) {
  EXPECT_TRUE(Near(world(0, 0), Hex("#ffff00")));
  EXPECT_TRUE(Near(world(0.7f, 0), Hex("#0000ff")));
}

TEST(SvgTextures, OneRasterPerSizeStepReusedFrameAfterFrame) {
  SoftwareTarget target{64, 64};
  ASSERT_NE(target.renderer, nullptr);
  engine::SvgTextures textures(target.renderer);
  const std::string flag = kFixture + "/art/flag.svg";
  SDL_Texture* first = textures.get(flag, 100, 50);
  ASSERT_NE(first, nullptr);
  textures.endFrame();
  EXPECT_EQ(textures.get(flag, 100, 50), first);
  EXPECT_EQ(textures.get(flag, 99.5f, 49.2f), first);  // the same step
  EXPECT_EQ(textures.size(), 1u);
  EXPECT_NE(textures.get(flag, 300, 150), first);
  EXPECT_EQ(textures.size(), 2u);
  // A file that cannot be drawn gives no texture, and is not tried again.
  EXPECT_EQ(textures.get(kFixture + "/art/none.svg", 10, 10), nullptr);
  EXPECT_EQ(textures.size(), 2u);
}

// Past the budget, the rasters drawn longest ago go; the ones of this frame stay.
TEST(SvgTextures, TheBudgetLetsGoOfTheOldestRasters) {
  SoftwareTarget target{64, 64};
  ASSERT_NE(target.renderer, nullptr);
  engine::SvgTextures textures(target.renderer);
  const std::string flag = kFixture + "/art/flag.svg";
  for (int side = 200; side <= 2000; side += 200) {
    ASSERT_NE(textures.get(flag, static_cast<float>(side), static_cast<float>(side) / 2), nullptr);
    textures.endFrame();
  }
  EXPECT_LE(textures.bytes(), engine::SvgTextures::kBudgetBytes);
  EXPECT_GE(textures.size(), 1u);
  EXPECT_LT(textures.size(), 10u);
}
