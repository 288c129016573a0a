// The small pieces of the menu pages: parallax layers, the drifting camera,
// the mute toggle and the gold label.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/Parallax.h"
#include "platform/physics/RigidBody.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

class ParallaxLayer : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // A 10-wide tile drawn at scale 2: the layer repeats every 20 units.
    e.content().addSprite("Tile", Json{{"shape", "box"}, {"size", {10, 4}}});
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [
      {"name": "Cam"},
      {"name": "Layer", "position": [0, 3, 1], "scale": 2, "components": [
        {"type": "SpriteRenderer", "sprite": "Tile"},
        {"type": "Parallax", "cam": "Cam", "parallaxEffect": 0.5}]}]})"));
    e.runFrame();
  }
  // Moves the camera, runs one frame and tells where the layer is.
  engine::Vec3 At(float camX) {
    e.find("Cam")->setPosition({camX, 0, 0});
    e.runFrame();
    return e.find("Layer")->position();
  }
  engine::Engine e;
};

TEST_F(ParallaxLayer, AnchorStepsOneTileOnlyOnceTheCameraHasPassedItAndPlacesFromTheOldAnchorThatFrame) {
  EXPECT_FLOAT_EQ(At(40).x, 20);     // t = 20 is not past 0 + 20
  EXPECT_FLOAT_EQ(At(40.5f).x, 20.25f);  // t = 20.25 passes: still placed from anchor 0
  EXPECT_FLOAT_EQ(At(40.5f).x, 40.25f);  // now from anchor 20
  engine::Vec3 p = At(40.5f);
  EXPECT_FLOAT_EQ(p.x, 40.25f);  // t = 20.25 is not past 20 + 20: no second step
  EXPECT_FLOAT_EQ(p.y, 3);
  EXPECT_FLOAT_EQ(p.z, 1);
}

TEST_F(ParallaxLayer, StepsBackwardsTooAndAtMostOneTilePerFrame) {
  EXPECT_FLOAT_EQ(At(-41).x, -20.5f);
  EXPECT_FLOAT_EQ(At(-41).x, -40.5f);
  // A jump far ahead: one tile per frame until the anchor has caught up.
  EXPECT_FLOAT_EQ(At(200).x, -20 + 100);
  EXPECT_FLOAT_EQ(At(200).x, 0 + 100);
  EXPECT_FLOAT_EQ(At(200).x, 20 + 100);
}

TEST_F(ParallaxLayer, FullEffectMovesWithTheCameraAndNeverSteps) {
  e.find("Layer")->component<Parallax>()->parallaxEffect = 1;
  for (float x : {5.f, 100.f, 1000.f}) EXPECT_FLOAT_EQ(At(x).x, x);
}

class MenuCamera : public MenuTest {};

TEST_F(MenuCamera, AsksFor120FramesDriftsRightAndReloadsTheRecord) {
  PlayerData saved = PlayerData::Defaults();
  saved.GoldAmmount = 500;
  WriteFile(saved);
  Controller::GoldAmmount = 7;  // earned since the file was written

  engine::Engine e;
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [{"name": "MenuCamera", "position": [0, 2, -10],
      "components": [{"type": "RigidBody", "kinematic": true}, {"type": "CameraMove"}]}]})"));
  e.runFrame();
  EXPECT_EQ(e.time().targetFrameRate, 120);
  EXPECT_EQ(Controller::GoldAmmount, 500);

  e.runFrames(119);  // one second at 120 frames per second
  engine::Vec3 p = e.find("MenuCamera")->position();
  EXPECT_NEAR(p.x, 1.0, 0.05);
  EXPECT_FLOAT_EQ(p.y, 2);
  EXPECT_NEAR(e.find("MenuCamera")->component<engine::RigidBody>()->velocity().x, 1.0, 1e-6);
}

class MuteToggle : public MenuTest {
 protected:
  void Load(const std::string& buttons) {
    AddSprites(e, {"SoundOff", "SoundOn", "Plain"});
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [{"name": "Mute", "components": [
      {"type": "Image", "sprite": "Plain"},
      {"type": "Button", "onClick": [{"target": "Mute", "call": "MuteButton.Mute"}]},
      {"type": "MuteButton", "Buttons": )" + buttons + R"(, "ButtonImage": "Mute"}]}]})"));
    e.runFrame();
  }
  engine::Engine e;
};

TEST_F(MuteToggle, TogglesFlagAndSpriteBothWaysWithoutWritingTheFile) {
  ASSERT_NO_FATAL_FAILURE(Load(R"(["SoundOff", "SoundOn"])"));
  EXPECT_EQ(SpriteOf(e, "Mute"), "SoundOn");
  Click(e, "Mute");
  EXPECT_TRUE(Controller::Muted);
  EXPECT_EQ(SpriteOf(e, "Mute"), "SoundOff");
  Click(e, "Mute");
  EXPECT_FALSE(Controller::Muted);
  EXPECT_EQ(SpriteOf(e, "Mute"), "SoundOn");
  e.runFrames(3);
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(MuteToggle, StartsFromTheRecordsFlag) {
  Controller::Muted = true;
  ASSERT_NO_FATAL_FAILURE(Load(R"(["SoundOff", "SoundOn"])"));
  EXPECT_EQ(SpriteOf(e, "Mute"), "SoundOff");
  Click(e, "Mute");
  EXPECT_FALSE(Controller::Muted);
}

TEST_F(MuteToggle, ASpriteListTooShortStillTogglesTheFlag) {
  ASSERT_NO_FATAL_FAILURE(Load(R"(["SoundOff"])"));
  EXPECT_EQ(SpriteOf(e, "Mute"), "Plain");  // no entry 1 to show
  Click(e, "Mute");
  EXPECT_TRUE(Controller::Muted);
  EXPECT_EQ(SpriteOf(e, "Mute"), "SoundOff");
}

class GoldLabel : public MenuTest {};

TEST_F(GoldLabel, ShowsTheBalanceEveryFrame) {
  engine::Engine e;
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [{"name": "Gold", "components": [
      {"type": "Text", "text": "?"}, {"type": "GoldUI", "Gold": "Gold"}]}]})"));
  e.runFrame();
  EXPECT_EQ(TextOf(e, "Gold"), "= 0");
  Controller::GoldAmmount = 1250;
  e.runFrame();
  EXPECT_EQ(TextOf(e, "Gold"), "= 1250");
}

}  // namespace
}  // namespace game::menutest
