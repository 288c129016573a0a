#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/window/DrawList.h"
#include "platform/window/View.h"

using engine::Json;

namespace {

engine::Engine& WithSprites(engine::Engine& e) {
  e.content().addSprite("Box", Json::parse(R"({"shape": "box", "size": [1, 1]})"));
  return e;
}

std::vector<std::string> LevelNames(const engine::DrawList& list) {
  std::vector<std::string> out;
  for (const auto& item : list.level) out.push_back(item.renderer->object().name());
  return out;
}
// Canvas items name their object directly, as the list mixes images, texts and sprites; level
// items are reached through their renderer.
std::vector<std::string> CanvasNames(const engine::DrawList& list) {
  std::vector<std::string> out;
  for (const auto& item : list.canvas) out.push_back(item.object->name());
  return out;
}

// Keys in extra override the defaults in c. The is_object check lets a caller pass {} for extra
// and still give a position.
Json Sprite(const std::string& name, Json extra = Json::object(), Json position = Json::array({0, 0, 0})) {
  Json c = {{"type", "SpriteRenderer"}, {"sprite", "Box"}};
  if (extra.is_object()) c.update(extra);
  return {{"name", name}, {"position", position}, {"components", Json::array({c})}};
}

}  // namespace

// Order first, then the farther z below, then scene order; inactive and
// invisible renderers are left out.
TEST(DrawList, LevelSpritesGoBackToFrontByOrderThenDepthThenSceneOrder) {
  engine::Engine e;
  Json scene = {{"objects", Json::array({
      Sprite("Top", {{"order", 5}}),
      Sprite("Near", {}, {0, 0, -1}),
      Sprite("Far", {}, {0, 0, 3}),
      Sprite("First"),
      Sprite("Second"),
      Sprite("Under", {{"order", -2}}),
      Sprite("Invisible", {{"visible", false}}),
      {{"name", "Off"}, {"active", false}, {"children", Json::array({Sprite("ChildOfOff")})}},
      {{"name", "Parent"}, {"children", Json::array({Sprite("Child")})}},
  })}};
  ASSERT_TRUE(WithSprites(e).loadSceneJson(scene, "fixture"));
  engine::DrawList list = engine::CollectDrawList(e);
  // Under has order -2 and Top 5. The rest share an order, so z decides: Far at 3, then First,
  // Second and Child at 0 in scene order, then Near at -1. ChildOfOff is missing because its
  // parent is inactive.
  EXPECT_EQ(LevelNames(list), (std::vector<std::string>{"Under", "Far", "First", "Second", "Child", "Near", "Top"}));
  EXPECT_TRUE(list.canvas.empty());
}

TEST(DrawList, TheFirstActiveCameraDrawsTheLevel) {
  engine::Engine e;
  Json scene = Json::parse(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Camera", "size": 3}]},
    {"name": "Main", "position": [4, 7, -10], "components": [{"type": "Camera", "size": 8}]},
    {"name": "Other", "components": [{"type": "Camera", "size": 2}]}]})");
  ASSERT_TRUE(e.loadSceneJson(scene, "fixture"));
  engine::DrawList list = engine::CollectDrawList(e);
  ASSERT_NE(list.camera, nullptr);
  // Size 8 is Main's: Off comes earlier but is inactive, and Other comes later.
  EXPECT_EQ(list.camera->size, 8);
  EXPECT_EQ(list.cameraPosition, (engine::Vec2{4, 7}));
}

// A frame between two physics steps draws the sprites and the camera that
// physics moves between their last two places, while input still maps through
// the camera's own place; the drawn view also keeps inside the level's edges.
TEST(DrawList, SpritesAndTheCameraAreDrawnBetweenStepsInputKeepsTheCamerasOwnPlace) {
  engine::Engine e;
  e.keepStepMotion(true);
  Json scene = Json::parse(R"({"objects": [
    {"name": "Rig", "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.5}],
     "children": [{"name": "Cam", "components": [{"type": "Camera", "size": 2}],
                   "children": [{"name": "Sky", "components": [{"type": "SpriteRenderer", "sprite": "Box", "order": -1}]}]},
                  {"name": "Ball", "components": [{"type": "SpriteRenderer", "sprite": "Box"}]}]}]})");
  ASSERT_TRUE(WithSprites(e).loadSceneJson(scene, "fixture"));
  for (int i = 0; i < 10; ++i) e.runFrame(0.02);
  e.runFrame(0.03);
  ASSERT_NEAR(e.stepFraction(), 0.5f, 1e-5);
  const engine::Object& ball = *e.find("Rig/Ball");
  ASSERT_LT(ball.drawnPosition().y, 0);
  ASSERT_GT(ball.drawnPosition().y, ball.position().y);  // half a step behind the fall
  engine::DrawList list = engine::CollectDrawList(e);
  ASSERT_EQ(list.level.size(), 2u);
  EXPECT_EQ(list.level[1].at.position, ball.drawnPosition().xy());
  EXPECT_EQ(list.cameraPosition, e.find("Rig/Cam")->position().xy());
  EXPECT_EQ(list.drawnCamera, e.find("Rig/Cam")->drawnPosition().xy());
  EXPECT_EQ(list.drawnCameraSize, 2);

  // The level's floor at y = -1: the view (2 units down from its centre)
  // stops at it, and the camera's sky stays with the view; the ball does not.
  e.find("Rig/Cam")->component<engine::Camera>()->keepInside = engine::Camera::Edges{-50, 50, -1};
  list = engine::CollectDrawList(e);
  EXPECT_NEAR(list.drawnCamera.y, 1, 1e-5);
  EXPECT_EQ(list.cameraPosition, e.find("Rig/Cam")->position().xy());
  EXPECT_EQ(list.level[0].at.position, list.drawnCamera);
  EXPECT_EQ(list.level[1].at.position, ball.drawnPosition().xy());
}

// Canvases go over the level by their order; inside one, items by their
// order and then scene order, at positions relative to the canvas object.
TEST(DrawList, CanvasItemsFollowTheCanvasOrderAndSitRelativeToTheCanvas) {
  engine::Engine e;
  Json scene = Json::parse(R"({"objects": [
    {"name": "Front", "position": [100, 50], "components": [{"type": "Canvas", "order": 2}],
     "children": [{"name": "FrontImage", "position": [10, 20], "components": [{"type": "Image"}]}]},
    {"name": "Back", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "hi", "order": 1}]},
      {"name": "Panel", "components": [{"type": "Image"}]},
      {"name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": "Box"}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Image"}]}]},
    {"name": "LevelImage", "components": [{"type": "Image"}]}]})");
  ASSERT_TRUE(WithSprites(e).loadSceneJson(scene, "fixture"));
  engine::DrawList list = engine::CollectDrawList(e);
  // Front is listed first but its order 2 puts it over Back. Within Back, Label's order 1 moves it
  // behind Panel and Icon in the list.
  EXPECT_EQ(CanvasNames(list), (std::vector<std::string>{"Panel", "Icon", "Label", "FrontImage"}));
  // The canvas object's own (100, 50) is not added; otherwise this would be (110, 70).
  EXPECT_EQ(list.canvas.back().at.position, (engine::Vec2{10, 20}));
  EXPECT_EQ(list.canvas[1].kind, engine::CanvasItem::Kind::Sprite);
  EXPECT_TRUE(list.level.empty());  // an image outside any canvas is not drawn
}

// The topmost image decides: its nearest button (on it or above it) or, for
// a panel without one, nothing at all.
TEST(DrawList, PointerReachesTheButtonOfTheTopmostImage) {
  engine::Engine e;
  Json scene = Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Low", "position": [0, 0], "components": [{"type": "Image", "size": [200, 200]}, {"type": "Button"}]},
    {"name": "High", "position": [50, 0], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]},
    {"name": "Panel", "position": [-300, 0], "components": [{"type": "Image", "size": [100, 600]}]},
    {"name": "Shielded", "position": [-300, 0], "components": [{"type": "Image", "order": -1}, {"type": "Button"}]},
    {"name": "Parent", "position": [0, 400], "components": [{"type": "Button"}], "children": [
      {"name": "Face", "components": [{"type": "Image", "size": [80, 80]}]}]},
    {"name": "Turned", "position": [0, -400], "rotation": 45,
     "components": [{"type": "Image", "size": [200, 20]}, {"type": "Button"}]}]}]})");
  ASSERT_TRUE(e.loadSceneJson(scene, "fixture"));
  engine::DrawList list = engine::CollectDrawList(e);
  auto at = [&](float x, float y) -> std::string {
    engine::Button* b = engine::ButtonAt(list, {x, y});
    return b ? b->object().name() : "-";
  };
  EXPECT_EQ(at(-50, 0), "Low");
  EXPECT_EQ(at(60, 10), "High");  // drawn later, so on top
  EXPECT_EQ(at(-300, 0), "-");    // the panel covers the button under it
  EXPECT_EQ(at(30, 420), "Parent");
  // The offset from the bar's centre is (60, 60), about 85 units along the 45 degree axis and
  // within its half length of 100.
  EXPECT_EQ(at(60, -340), "Turned");  // along the turned bar
  // The offset (60, 0) turned back by 45 degrees is about 42 units across the bar, whose half
  // width is 10.
  EXPECT_EQ(at(60, -400), "-");       // beside it, inside its unturned rectangle
  EXPECT_EQ(at(500, 500), "-");

  engine::Vec2 centre;
  // Parent has no image of its own, only Face's, and still has a centre a key can aim at.
  ASSERT_TRUE(engine::ButtonCentre(list, *e.find("Canvas/Parent")->component<engine::Button>(), centre));
  EXPECT_EQ(centre, (engine::Vec2{0, 400}));
}

// The screen's reach beyond the canvas on each side: the window's extra beyond
// 9:16 in canvas units, less the device's insets.
TEST(Anchor, TheScreensReachComesFromTheWindowLessItsInsets) {
  struct Case {
    float w, h, scale;
    engine::ScreenReach inset, want;
  } cases[] = {
      {720, 1280, 1, {}, {0, 0, 0, 0}},                          // exactly 9:16
      {390, 844, 390 / 720.0f, {}, {0, 0, 139.08f, 139.08f}},    // a tall phone: 75 points above and below
      {390, 844, 390 / 720.0f, {0, 0, 47, 34}, {0, 0, 52.31f, 76.31f}},  // its notch and home bar
      {1280, 720, 720 / 1280.0f, {}, {777.78f, 777.78f, 0, 0}},  // landscape
  };
  for (const Case& c : cases) {
    const engine::ScreenReach got = engine::ScreenReach::Of(c.w, c.h, c.scale, c.inset);
    EXPECT_NEAR(got.left, c.want.left, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(got.right, c.want.right, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(got.top, c.want.top, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(got.bottom, c.want.bottom, 0.01f) << c.w << "x" << c.h;
  }
}

// Anchored pieces move with their edges (children too), a filling image
// covers the screen, and a button that reaches down takes taps to the bottom
// edge; on a 9:16 screen nothing moves.
TEST(Anchor, AnchoredPiecesMoveDrawAndTakeTapsAtTheScreensEdges) {
  engine::Engine e;
  Json scene = Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Dim", "components": [{"type": "Image", "size": [720, 1280], "order": -1}, {"type": "Anchor", "fill": true}]},
    {"name": "Pause", "position": [300, 580], "components": [{"type": "Image", "size": [80, 80]}, {"type": "Button"},
                                                              {"type": "Anchor", "edge": [1, 1]}]},
    {"name": "Hud", "position": [-250, 580], "components": [{"type": "Anchor", "edge": [-1, 1]}], "children": [
      {"name": "Count", "position": [20, 0], "components": [{"type": "Image", "size": [100, 60]}]}]},
    {"name": "Fire", "position": [240, -540], "components": [{"type": "Image", "size": [200, 200]}, {"type": "Button"},
                                                              {"type": "Anchor", "edge": [1, -1], "reachDown": true}]},
    {"name": "Title", "position": [0, 0], "components": [{"type": "Image", "size": [300, 100]}]}]}]})");
  ASSERT_TRUE(e.loadSceneJson(scene, "fixture"));
  auto placed = [](const engine::DrawList& list, const std::string& name) {
    for (const auto& item : list.canvas)
      if (item.object->name() == name) return item;
    ADD_FAILURE() << name;
    return list.canvas.front();
  };
  auto button = [](const engine::DrawList& list, float x, float y) -> std::string {
    engine::Button* b = engine::ButtonAt(list, {x, y});
    return b ? b->object().name() : "-";
  };

  engine::Anchor::Screen = {};
  engine::DrawList plain = engine::CollectDrawList(e);
  EXPECT_EQ(placed(plain, "Pause").at.position, (engine::Vec2{300, 580}));
  EXPECT_EQ(placed(plain, "Dim").at.scale, (engine::Vec2{1, 1}));
  EXPECT_EQ(button(plain, 240, -635), "Fire");  // the 20 units between the button and the canvas's edge
  EXPECT_EQ(placed(plain, "Fire").reachDown, 0);
  EXPECT_EQ(button(plain, 240, -645), "-");

  engine::Anchor::Screen = {100, 50, 140, 90};
  engine::DrawList wide = engine::CollectDrawList(e);
  EXPECT_EQ(placed(wide, "Pause").at.position, (engine::Vec2{350, 720}));
  EXPECT_EQ(placed(wide, "Count").at.position, (engine::Vec2{-330, 720}));  // the anchor's child moves with it
  EXPECT_EQ(placed(wide, "Fire").at.position, (engine::Vec2{290, -630}));
  EXPECT_EQ(placed(wide, "Title").at.position, (engine::Vec2{0, 0}));  // not anchored
  const auto dim = placed(wide, "Dim");
  EXPECT_EQ(dim.at.position, (engine::Vec2{-25, 25}));
  EXPECT_NEAR(dim.at.scale.x, 870 / 720.0f, 1e-5f);
  EXPECT_NEAR(dim.at.scale.y, 1510 / 1280.0f, 1e-5f);
  EXPECT_EQ(button(wide, 350, 720), "Pause");
  EXPECT_EQ(button(wide, 300, 580), "-");  // where it was: the dim panel takes the tap
  EXPECT_EQ(button(wide, 290, -728), "Fire");   // below its image, in the space the screen adds
  EXPECT_EQ(button(wide, 290, -735), "-");      // past the screen's edge
  engine::Anchor::Screen = {};
}

// On a screen taller than 9:16 the camera's own view keeps to the top edge,
// as the pieces held there do, and a tap finds the world point drawn under it.
TEST(Anchor, TheLevelKeepsToTheTopEdgeOfATallScreenAndTapsFindWhatIsDrawn) {
  struct Case {
    int w, h;
    engine::ScreenReach inset;
    float topEdgeRow;  // pixel row of the camera's view's top edge
  } cases[] = {
      {720, 1280, {}, 0},        // 9:16: nothing moves
      {390, 844, {}, 0},         // a tall phone: the view's top at the screen's top
      {390, 844, {0, 0, 47, 34}, 47},  // under a notch: just below it, where the interface is
      {1280, 720, {}, 0},        // landscape: the extra is at the sides
  };
  for (const Case& c : cases) {
    const engine::View view = engine::View::Fit(c.w, c.h);
    const engine::ScreenReach reach = engine::ScreenReach::Of(c.w, c.h, view.scale, c.inset);
    const float lift = engine::Anchor::LevelLift(reach);
    const engine::Vec2 camera{1.5f, 4};
    const float size = 6.4f;
    const engine::LevelView level = engine::LevelView::Of(view, camera, size, lift);
    EXPECT_NEAR(level.worldToPixel({camera.x, camera.y + size}).y, c.topEdgeRow, 0.01f) << c.w << "x" << c.h;
    for (engine::Vec2 tap : {engine::Vec2{0, 0}, engine::Vec2{-300, 700}, engine::Vec2{200, -700}}) {
      const engine::Vec2 world = engine::LevelView::CanvasToWorld(tap, camera, size, lift);
      const engine::Vec2 drawn = level.worldToPixel(world), pixel = view.canvasToPixel(tap);
      EXPECT_NEAR(drawn.x, pixel.x, 0.01f) << c.w << "x" << c.h;
      EXPECT_NEAR(drawn.y, pixel.y, 0.01f) << c.w << "x" << c.h;
    }
  }
}
