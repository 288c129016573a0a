#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "platform/window/TextCache.h"

// One font serves every size: whichever size came before, a line, a width or
// a line height comes out at the size asked for.
TEST(TextCache, EverySizeComesOutRightWhicheverCameBefore) {
  SoftwareTarget target(64, 64);
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  engine::TextCache text(target.renderer, engine::kDefaultFontPath);
  const engine::TextCache::Line* small = text.line("Mm", 20);
  ASSERT_NE(small, nullptr);
  const int smallHeight = small->height, smallWidth = small->width;
  const engine::TextCache::Line* large = text.line("Mm", 40);
  ASSERT_NE(large, nullptr);
  EXPECT_NEAR(large->height, 2 * smallHeight, 3);
  EXPECT_NEAR(large->width, 2 * smallWidth, 3);
  EXPECT_EQ(text.line("Qq", 20)->height, smallHeight);  // back to the small size after the large one

  const int wide = text.measure("Mm Mm", 40);
  EXPECT_NEAR(text.measure("Mm Mm", 20), wide / 2.0, 3);
  EXPECT_EQ(text.measure("Mm Mm", 40), wide);
  EXPECT_LT(text.lineHeight(20), text.lineHeight(40));
  EXPECT_EQ(text.measure("Mm", 20), smallWidth);
}

TEST(TextCache, WithoutTheFontNothingIsDrawnAndNothingFails) {
  SoftwareTarget target(64, 64);
  engine::TextCache text(target.renderer, "/nonexistent/font.ttf");
  EXPECT_EQ(text.line("Mm", 20), nullptr);
  EXPECT_EQ(text.measure("Mm", 20), 0);
  EXPECT_EQ(text.lineHeight(20), 20);
}

// The display face is its own font; a display face that cannot be read draws
// in the sans rather than not at all, and a face moved to another file forgets
// what it measured in the old one.
TEST(TextCache, TheDisplayFaceIsItsOwnAndFallsBackToTheSans) {
  SoftwareTarget target(64, 64);
  engine::TextCache text(target.renderer, engine::kDefaultFontPath);
  const int sans = text.measure("METAL TNT", 40);
  ASSERT_GT(sans, 0);
  EXPECT_EQ(text.measure("METAL TNT", 40, engine::FontFace::Display), sans);  // no display file yet: the sans

  text.setFontFile(engine::FontFace::Display,
                   std::string(TRICKSHOT_SOURCE_DIR) + "/content/" + engine::kDisplayFontFile);
  const int display = text.measure("METAL TNT", 40, engine::FontFace::Display);
  EXPECT_GT(display, 0);
  EXPECT_LT(display, sans * 0.9);  // the display face is the narrower
  EXPECT_EQ(text.measure("METAL TNT", 40), sans);  // the sans is as it was
  ASSERT_NE(text.line("GO", 40, engine::FontFace::Display), nullptr);

  text.setFontFile(engine::FontFace::Display, "/nonexistent/display.otf");
  EXPECT_EQ(text.measure("METAL TNT", 40, engine::FontFace::Display), sans);
  EXPECT_NE(text.line("GO", 40, engine::FontFace::Display), nullptr);
}
