#include <gtest/gtest.h>

#include <vector>

#include "SoftwareTarget.h"
#include "platform/drawing/SpriteShape.h"  // Triangulate
#include "platform/window/Batch.h"

using engine::Batch;
using engine::Color;
using engine::Vec2;

TEST(Batch, OnlyAnOpaqueBandOfAtLeastAPixelCoversAFillsEdge) {
  struct Case {
    float width;
    Color color;
    bool covers;
  } cases[] = {
      {3, {0, 0, 1, 1}, true},
      {1, {0, 0, 1, 1}, true},
      {0.6f, {0, 0, 1, 1}, false},  // drawn a pixel wide but faint
      {3, {0, 0, 1, 0.9f}, false},  // the fill would show through
  };
  for (const Case& c : cases) EXPECT_EQ(Batch::CoversEdge(c.width, c.color), c.covers) << c.width << " " << c.color.a;
}

// A red square with a 3-pixel blue outline on white: without its own fringe
// the fill still never shows outside the outline, and the outline's edge
// still fades smoothly into the white.
TEST(Batch, AFillUnderACoveringOutlineLeavesTheEdgeToTheOutline) {
  SoftwareTarget target(64, 64);
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  SDL_SetRenderDrawColor(target.renderer, 255, 255, 255, 255);
  SDL_RenderClear(target.renderer);
  SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
  const Vec2 square[4] = {{12.3f, 12.3f}, {51.7f, 12.3f}, {51.7f, 51.7f}, {12.3f, 51.7f}};
  const Color blue{0, 0, 1, 1};
  Batch batch;
  batch.fill(square, 4, nullptr, 0, {1, 0, 0, 1}, Batch::CoversEdge(3, blue));
  const size_t fillVertices = batch.vertexCount();
  batch.strokeInside(square, 4, 3, blue);
  batch.submit(target.renderer);
  EXPECT_EQ(fillVertices, 4u);  // the inner ring only; with a fringe it would be 8

  int faded = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Color c = target.at(x, y);
      const bool withinTheBandsInnerEdge = x >= 14 && x <= 49 && y >= 14 && y <= 49;
      if (withinTheBandsInnerEdge) continue;
      // Outside the band only blue and white mix there: equal red and green.
      EXPECT_NEAR(c.r, c.g, 2 / 255.0f) << x << "," << y;
      if (c.r > 0.1f && c.r < 0.9f) ++faded;
    }
  EXPECT_GT(faded, 4 * 30);  // the outer edge is a fading ring all round, not a hard step
  EXPECT_TRUE(Near(target.at(32, 32), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(target.at(13, 32), blue));
}

// The renderer paints an outlined shape in one call that works the corners out
// once; it must paint exactly what a fill and then its outline paint.
TEST(Batch, AnOutlinedFillPaintsAsAFillThenItsOutline) {
  const std::vector<Vec2> arrow = {{8.4f, 30.2f}, {34.6f, 6.3f}, {56.1f, 30.7f}, {40.2f, 30.9f},
                                   {40.5f, 57.6f}, {24.3f, 57.2f}, {24.7f, 30.4f}};
  const std::vector<uint16_t> triangles = engine::Triangulate(arrow);
  ASSERT_EQ(triangles.size(), 3 * (arrow.size() - 2));
  struct Case {
    const char* what;
    Color fill, outline;
    float width;
  } cases[] = {
      {"a thick outline that covers the edge", {1, 0, 0, 1}, {0, 0, 1, 1}, 3},
      {"a hairline", {1, 0, 0, 1}, {0, 0, 1, 1}, 0.6f},
      {"a see-through fill and outline", {0, 1, 0, 0.5f}, {0, 0, 0, 0.7f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoftwareTarget apart(64, 64), together(64, 64);
    ASSERT_NE(apart.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(together.renderer, nullptr) << SDL_GetError();
    for (SoftwareTarget* t : {&apart, &together}) {
      SDL_SetRenderDrawColor(t->renderer, 255, 255, 255, 255);
      SDL_RenderClear(t->renderer);
      SDL_SetRenderDrawBlendMode(t->renderer, SDL_BLENDMODE_BLEND);
    }
    Batch one, two;
    one.fill(arrow.data(), arrow.size(), triangles.data(), triangles.size(), c.fill,
             Batch::CoversEdge(c.width, c.outline));
    one.strokeInside(arrow.data(), arrow.size(), c.width, c.outline);
    two.fillOutlined(arrow.data(), arrow.size(), triangles.data(), triangles.size(), c.fill, c.width, c.outline);
    EXPECT_EQ(one.vertexCount(), two.vertexCount());
    one.submit(apart.renderer);
    two.submit(together.renderer);
    int differ = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) differ += apart.at(x, y) == together.at(x, y) ? 0 : 1;
    EXPECT_EQ(differ, 0);
  }
}
