#include <gtest/gtest.h>

#include "FixtureFrame.h"
#include "platform/Engine.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/window/Renderer.h"

using engine::Color;

namespace {

const std::string kFixture = TRICKSHOT_TEST_DIR "/fixtures/window";

struct FixtureFrame : ::testing::Test, FixtureFrameOf {
  FixtureFrame() : FixtureFrameOf(kFixture) {}
  void SetUp() override { start(); }
};

}  // namespace

TEST_F(FixtureFrame, LevelShapesLandWhereTheCameraPutsThem) {
  renderer.draw(e);
  EXPECT_TRUE(Near(world(-5, 8), Hex("#87ceeb")));      // the camera's background
  EXPECT_TRUE(Near(world(0, -8), Hex("#6d4c41")));      // ground box
  EXPECT_TRUE(Near(world(5, -7.6f), Hex("#8bc34a")));  // the ground's line detail along its top
  EXPECT_TRUE(Near(world(3.5f, -4.5f), Hex("#2e86de")));  // ball body
  EXPECT_TRUE(Near(world(2.6f, -3.6f), Hex("#ffffff")));  // ball highlight (a circle detail)
  EXPECT_TRUE(Near(world(3, -4 - 0.94f), Hex("#1b4f8a")));  // ball outline, just inside its edge
  EXPECT_TRUE(Near(world(3, -4 - 1.1f), Hex("#87ceeb")));   // ... and nothing outside it
  // The crate is turned 15 degrees: a point along its turned x axis is wood,
  // the same point unturned lies near the diagonal, which is dark.
  engine::Vec2 along = engine::Rotate({0.5f, 0}, 15);
  EXPECT_TRUE(Near(world(-3 + along.x, -6.5f + along.y), Hex("#a0522d")));
  // The concave chevron: inside its arms green, in its notch the sky shows.
  EXPECT_TRUE(Near(world(0, 0.5f), Hex("#27ae60")));
  EXPECT_TRUE(Near(world(0, -1.2f), Hex("#87ceeb")));
  EXPECT_TRUE(Near(world(-1.4f, -1.2f), Hex("#27ae60")));
  // The cup is concave: its walls and floor are drawn, its inside is not.
  EXPECT_TRUE(Near(world(-4.8f, 1.5f), Hex("#8e44ad")));
  EXPECT_TRUE(Near(world(-4, 0.7f), Hex("#8e44ad")));
  EXPECT_TRUE(Near(world(-4, 1.7f), Hex("#87ceeb")));
  // The star's tip and the sky between two of its points.
  EXPECT_TRUE(Near(world(-3, 5 + 0.6f), Hex("#f1c40f")));
  EXPECT_TRUE(Near(world(-3 + 0.9f, 5 + 0.9f), Hex("#87ceeb")));
}

TEST_F(FixtureFrame, TheCanvasLiesOverTheLevelInCanvasUnits) {
  renderer.draw(e);
  EXPECT_TRUE(Near(canvas(340, 600), Hex("#1e272e")));  // the top bar, beside its label
  int white = 0;  // the label "Shots: 3" on the bar
  for (int y = 5; y < 36; ++y)
    for (int x = 100; x < 260; ++x) white += Near(target.at(x, y), Hex("#ffffff"), 0.1f) ? 1 : 0;
  EXPECT_GT(white, 40);
  EXPECT_TRUE(Near(canvas(280, -560), Hex("#e67e22")));  // round fire button body
  EXPECT_TRUE(Near(canvas(220, -520), Hex("#ffffff")));  // its play triangle, stretched with the image
  EXPECT_TRUE(Near(canvas(220 + 92, -520), Hex("#a04000")));  // its outline, 8 units of 100 scaled by 2
}

// Pressed buttons look darker, buttons that cannot be used look grey and faint.
TEST_F(FixtureFrame, ButtonsShowPressedAndUnusableLooks) {
  renderer.draw(e);
  Color orange = Hex("#e67e22");
  Color ground = Hex("#6d4c41");
  // Retry is not interactable: greyed, with the ground showing through.
  EXPECT_TRUE(Near(canvas(-220, -520), Over(engine::ButtonLook(orange, false, false), ground)));
  EXPECT_FALSE(Near(canvas(-220, -520), orange, 0.1f));

  auto* fire = e.find("Canvas/Fire")->component<engine::Button>();
  fire->press();
  renderer.draw(e);
  EXPECT_TRUE(Near(canvas(280, -560), engine::ButtonLook(orange, true, true)));
  fire->release();
  renderer.draw(e);
  EXPECT_TRUE(Near(canvas(280, -560), orange));
}

TEST_F(FixtureFrame, TheRenderersColourTintsTheSprite) {
  auto* ball = e.find("Ball")->component<engine::SpriteRenderer>();
  ball->color = {1, 0, 0, 0.5f};
  renderer.draw(e);
  Color blue = Hex("#2e86de");
  EXPECT_TRUE(Near(world(3.5f, -4.5f), Over({blue.r, 0, 0, 0.5f}, Hex("#87ceeb"))));
  ball->visible = false;
  renderer.draw(e);
  EXPECT_TRUE(Near(world(3.5f, -4.5f), Hex("#87ceeb")));
}

// An upright text stays level when its sprite turns; any other turns with it.
TEST_F(FixtureFrame, UprightTextStaysLevelWhenTheSpriteTurns) {
  engine::Object* sign = e.find("Tnt");
  auto* r = sign->component<engine::SpriteRenderer>();
  auto pixels = [&] {
    renderer.draw(e);
    std::vector<Color> block;
    for (float y = 4.4f; y <= 5.6f; y += 1 / 32.0f)
      for (float x = 2.4f; x <= 3.6f; x += 1 / 32.0f) block.push_back(world(x, y));
    return block;
  };
  auto differing = [](const std::vector<Color>& a, const std::vector<Color>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += Near(a[i], b[i], 0.1f) ? 0 : 1;
    return n;
  };
  for (const char* name : {"Sign", "TurningSign"}) {
    SCOPED_TRACE(name);
    r->sprite = e.content().findSprite(name);
    sign->setRotation(0);
    const std::vector<Color> level = pixels();
    sign->setRotation(90);
    const std::vector<Color> turned = pixels();
    int ink = 0;
    for (const Color& c : level) ink += Near(c, Hex("#000000"), 0.1f) ? 1 : 0;
    ASSERT_GT(ink, 30) << "the letter is drawn";
    if (std::string(name) == "Sign") EXPECT_LT(differing(level, turned), ink / 10);
    else EXPECT_GT(differing(level, turned), ink / 2);
  }
}

// The fixture level drawn into a window of another shape than the view's.
struct Letterboxed {
  engine::Engine e{{.contentFolder = kFixture, .headless = true}};
  SoftwareTarget target;
  engine::Renderer renderer{target.renderer};
  Letterboxed(int w, int h) : target(w, h), renderer(target.renderer) {
    EXPECT_TRUE(e.loadSceneNow(0));
    renderer.draw(e);
  }
};

// A landscape window: the canvas's viewport sits in the middle, and the level
// goes on beside it to the window's edges (no black bars).
TEST(Renderer, TheLevelReachesBesideThePortraitViewportInAWideWindow) {
  Letterboxed wide(800, 600);
  const SoftwareTarget& target = wide.target;
  const engine::View& v = wide.renderer.view();
  EXPECT_FLOAT_EQ(v.scale, 600 / 1280.0f);
  EXPECT_FLOAT_EQ(v.left, (800 - 720 * v.scale) / 2);
  EXPECT_TRUE(Near(target.at(100, 300), Hex("#87ceeb")));  // the camera's background
  EXPECT_TRUE(Near(target.at(700, 300), Hex("#87ceeb")));
  // The ground box, 14 units wide at 30 pixels a unit, reaches past the viewport's left edge (231).
  EXPECT_TRUE(Near(target.at(200, 540), Hex("#6d4c41")));
  EXPECT_TRUE(Near(target.at(static_cast<int>(v.left) + 3, 18), Hex("#1e272e")));  // the top bar is not anchored
  EXPECT_TRUE(Near(target.at(static_cast<int>(v.left) - 3, 18), Hex("#87ceeb")));
}

// A window taller than the view: the camera's background and the level fill
// above and below it.
TEST(Renderer, TheLevelReachesAboveAndBelowInATallWindow) {
  Letterboxed tall(360, 800);
  const SoftwareTarget& target = tall.target;
  const engine::View& v = tall.renderer.view();
  EXPECT_FLOAT_EQ(v.top, (800 - 640) / 2.0f);
  for (int x : {2, 180, 357}) {
    EXPECT_TRUE(Near(target.at(x, 40), Hex("#87ceeb"))) << x;
    EXPECT_TRUE(Near(target.at(x, 760), Hex("#87ceeb"))) << x;
  }
  EXPECT_EQ(engine::Anchor::Screen, (engine::ScreenReach{0, 0, 160, 160}));  // 80 pixels at half a pixel a unit
}

TEST(Renderer, NoCameraDrawsOnlyTheCanvasOnBlack) {
  engine::Engine e;
  e.content().addSprite("Box", engine::Json::parse(R"({"shape": "box", "size": [4, 4], "fill": "#ff0000"})"));
  ASSERT_TRUE(e.loadSceneJson(engine::Json::parse(R"({"objects": [
    {"name": "Box", "components": [{"type": "SpriteRenderer", "sprite": "Box"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Square", "position": [-200, 0], "components": [{"type": "Image", "size": [100, 100], "color": "#00ff00"}]}]}]})"),
                              "fixture"));
  SoftwareTarget target(360, 640);
  engine::Renderer renderer(target.renderer);
  renderer.draw(e);
  EXPECT_TRUE(Near(target.at(180, 320), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(target.at(80, 320), {0, 1, 0, 1}));
}

// Overlays draw over every canvas, in canvas units.
TEST(Renderer, OverlaysThatShowDrawOverEverything) {
  struct Cover : engine::Overlay {
    bool showing = true;
    bool overlayShowing() const override { return showing; }
    void drawOverlay(engine::CanvasPainter& p) override { p.fillRect({0, 0}, {200, 200}, {1, 0, 1, 1}); }
  } cover;
  engine::Engine e{{.contentFolder = kFixture, .headless = true}};
  ASSERT_TRUE(e.loadSceneNow(0));
  SoftwareTarget target(360, 640);
  engine::Renderer renderer(target.renderer);
  renderer.overlays.push_back(&cover);
  renderer.draw(e);
  EXPECT_TRUE(Near(target.at(180, 320), {1, 0, 1, 1}));
  EXPECT_TRUE(Near(target.at(180 + 60, 320), Hex("#87ceeb")));  // 200 units wide: 50 pixels each side
  cover.showing = false;
  renderer.draw(e);
  EXPECT_FALSE(Near(target.at(180, 320), {1, 0, 1, 1}));
}
