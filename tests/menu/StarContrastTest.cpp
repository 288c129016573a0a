// The star icons read against the cards they sit on: the level buttons and
// the win screen (drawn over any level, so over white at worst). Contrast
// ratios as the accessibility guidelines compute them from relative luminance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/drawing/SpriteRenderer.h"

namespace {

using engine::Color;

double Linear(float c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A colour with alpha as it shows over an opaque `under`.
Color Over(Color c, Color under) {
  auto mix = [&](float f, float u) { return f * c.a + u * (1 - c.a); };
  return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 1};
}

class StarContrast : public testing::Test {
 protected:
  void SetUp() override { content_.loadFolder(TRICKSHOT_SOURCE_DIR "/content"); }
  Color Fill(const std::string& sprite) {
    Color c;
    auto it = content_.sprites().find(sprite);
    EXPECT_NE(it, content_.sprites().end()) << sprite;
    if (it != content_.sprites().end()) {
      EXPECT_TRUE(engine::ParseColor(it->second.at("fill"), c)) << sprite;
    }
    return c;
  }
  engine::Content content_;
};

const char* kStars[] = {"IconStarPlat", "IconStarGold", "IconStarSilver", "IconStarBronze"};

// The level tile: its face and the band the star sits on.
std::vector<Color> TileColours(const engine::Content& content) {
  std::vector<Color> colours(1);
  const engine::Json& tile = content.sprites().at("MenuLevelTile");
  EXPECT_TRUE(engine::ParseColor(tile.at("fill"), colours[0]));
  for (const auto& detail : tile.value("details", engine::Json::array())) {
    if (!detail.contains("fill")) continue;
    EXPECT_TRUE(engine::ParseColor(detail["fill"], colours.emplace_back()));
  }
  return colours;
}

TEST_F(StarContrast, EveryStarStandsOutFromTheLevelTileAndTheWinScreen) {
  const std::vector<Color> tile = TileColours(content_);
  ASSERT_GE(tile.size(), 2u) << "the tile's face and its star band";
  const Color winScreen = Over(Fill("ScreenPanel"), {1, 1, 1, 1});
  for (const char* star : kStars) {
    const Color c = Fill(star);
    for (const Color& card : tile) EXPECT_GE(Contrast(c, card), 3.0) << star << " on a level tile";
    EXPECT_GE(Contrast(c, winScreen), 3.0) << star << " on the win screen";
  }
}

TEST_F(StarContrast, PlatinumIsClearlyNotTheEmptyStar) {
  const Color band = TileColours(content_).back();
  const Color empty = Over(Fill("IconStarHidden"), band);
  const Color platinum = Fill("IconStarPlat");
  EXPECT_GE(Contrast(platinum, empty), 2.5);
  // And each tier tells from the next one by more than hue alone.
  for (size_t i = 0; i + 1 < std::size(kStars); ++i) {
    const Color a = Fill(kStars[i]), b = Fill(kStars[i + 1]);
    const float apart = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    EXPECT_GT(apart, 0.2f) << kStars[i] << " and " << kStars[i + 1];
  }
}

}  // namespace
