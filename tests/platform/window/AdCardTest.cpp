#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "platform/Engine.h"
#include "platform/window/AdCard.h"
#include "platform/window/Renderer.h"

namespace {

struct Showing : ::testing::Test {
  engine::LocalAdService ads{{.readyDelay = 0, .length = 5, .skipAfter = 2}};
  engine::AdCard card{ads};
  void SetUp() override {
    ads.initialize("game", true);
    ads.update(0.1);
    ASSERT_TRUE(ads.isReady("video"));
    ads.show("video");
    ASSERT_TRUE(card.overlayShowing());
  }
};

}  // namespace

// The card covers the whole viewport, level and interface alike.
TEST_F(Showing, CoversTheGameWhileTheAdvertPlays) {
  engine::Engine e{{.contentFolder = TRICKSHOT_TEST_DIR "/fixtures/window", .headless = true}};
  ASSERT_TRUE(e.loadSceneNow(0));
  SoftwareTarget target(360, 640);
  engine::Renderer renderer(target.renderer);
  renderer.overlays.push_back(&card);
  renderer.draw(e);
  EXPECT_FALSE(Near(target.at(20, 64), Hex("#87ceeb"), 0.1f));  // no sky shows through
  EXPECT_FALSE(Near(target.at(345, 20), Hex("#1e272e"), 0.01f));
  ads.update(6);  // watched to the end
  EXPECT_FALSE(card.overlayShowing());
  renderer.draw(e);
  EXPECT_TRUE(Near(target.at(20, 64), Hex("#87ceeb")));
}

// Skipping needs down and up on the skip control, once skipping is allowed.
TEST_F(Showing, SkipControlEndsTheAdvertOnceAllowed) {
  const engine::Vec2 skip = engine::AdCard::kSkipCentre;
  EXPECT_TRUE(card.overlayPointer(skip, true));
  EXPECT_TRUE(card.overlayPointer(skip, false));
  EXPECT_TRUE(card.overlayShowing());  // too early
  ads.update(2.5);
  card.overlayPointer({0, 300}, true);
  card.overlayPointer(skip, false);
  EXPECT_TRUE(card.overlayShowing());  // pressed elsewhere
  card.overlayPointer(skip, true);
  card.overlayPointer(skip, false);
  EXPECT_FALSE(card.overlayShowing());
}

TEST_F(Showing, EscapeSkipsOnceAllowed) {
  EXPECT_TRUE(card.overlayKey("Space", true));  // every key belongs to the card
  card.overlayKey("Escape", false);
  EXPECT_TRUE(card.overlayShowing());
  ads.update(2.5);
  card.overlayKey("Escape", true);
  card.overlayKey("Escape", false);
  EXPECT_FALSE(card.overlayShowing());
}
