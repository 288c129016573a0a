// Every level names its world in its content; the world's backdrop is
// spawned at the start, its layers follow the camera at their rates, and its
// music plays. The play field is the same in every world.
#include <gtest/gtest.h>

#include <set>

#include "support/GameLevelTest.h"
#include "level/BackdropLayer.h"
#include "level/LevelWorld.h"
#include "platform/Audio.h"
#include "platform/Object.h"
#include "platform/drawing/Camera.h"
#include "platform/physics/Collider.h"

using game::BackdropLayer;
using game::LevelWorld;
using game::WorldTheme;

namespace {

class LevelWorlds : public testsupport::GameLevelTest {};

// Pages of five regular levels share a world two by two (the last page has
// its own), the secret levels are in the mine, the space levels in space.
std::string WorldOf(int scene) {
  if (scene <= 40) {
    static const char* pages[] = {"Noon", "Noon", "Canyon", "Canyon", "Dusk", "Dusk", "Night", "Storm"};
    return std::string("World") + pages[(scene - 1) / 5];
  }
  if (scene <= 48) return "WorldMine";
  if (scene <= 51) return "WorldSpace";
  return "WorldIntro";
}

}  // namespace

TEST_F(LevelWorlds, EveryLevelNamesItsWorldAndStartsInIt) {
  engine::Engine e(GameContent());
  std::set<std::string> music;
  for (int scene = 1; scene <= 52; ++scene) {
    SCOPED_TRACE(scene);
    Open(e, scene);
    const auto worlds = e.findAll<LevelWorld>();
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0]->Backdrop.name, WorldOf(scene));
    // Spawned at the start; its own components start with the next frame.
    e.runFrame();
    const engine::Object* backdrop = e.find(WorldOf(scene));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(WorldTheme::Current);
    EXPECT_EQ(&WorldTheme::Current->object(), backdrop);
    ASSERT_TRUE(WorldTheme::Current->Music);
    EXPECT_EQ(e.audio().music().name, WorldTheme::Current->Music.name);
    music.insert(WorldTheme::Current->Music.name);
    // Looks only: nothing of the world takes part in physics.
    std::vector<const engine::Object*> stack{backdrop};
    while (!stack.empty()) {
      const engine::Object* o = stack.back();
      stack.pop_back();
      EXPECT_EQ(o->component<engine::Collider>(), nullptr) << o->path();
      for (engine::ObjectId id : o->children()) stack.push_back(e.get(id));
    }
  }
  EXPECT_EQ(music.size(), 8u);  // each world its own loop
}

// A layer placed at `base` for the camera at the origin: the sky (rate 1)
// stays on screen, the ground's rate 0 stays in the world, a far layer lags;
// the overview's wider view grows the offset from its centre.
TEST(BackdropLayer, LayersFollowAShareOfTheCameraAndGrowWithTheView) {
  struct Case {
    engine::Vec2 base;
    float rate;
    engine::Vec2 centre;
    float zoom;
    engine::Vec2 want;
  } cases[] = {{{0, 0}, 1, {0, 12}, 1, {0, 12}},    {{0, -3}, 1, {0, 12}, 1, {0, 9}},
               {{0, -3}, 0, {0, 12}, 1, {0, -3}},  {{0, -3}, 0.75f, {0, 12}, 1, {0, 6}},
               {{0, -3}, 1, {0, 12}, 2, {0, 6}},   {{0, -3}, 0.75f, {0, 12}, 2, {0, 0}},
               {{2, 0}, 1, {0, 0}, 3, {6, 0}}};
  for (const Case& c : cases) {
    const engine::Vec2 got = BackdropLayer::PlaceFor(c.base, c.rate, c.centre, c.zoom);
    EXPECT_NEAR(got.x, c.want.x, 1e-5f);
    EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.rate << " " << c.zoom;
  }
}

// In a level, once the camera climbs the sky keeps its place on screen and
// the far and near layers sink by their shares; the ground stays put.
TEST_F(LevelWorlds, TheLayersSlideAtTheirRatesAsTheCameraClimbs) {
  engine::Engine e(GameContent());
  Open(e, 12);
  engine::Camera* cam = e.findFirst<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  for (int i = 0; i < 400 && cam->shownSize > 0; ++i) e.runFrame();  // past the overview
  ASSERT_EQ(cam->shownSize, 0);
  auto y = [&](const char* part) { return e.find(std::string("WorldCanyon/") + part)->position().y; };
  const float camY = cam->object().position().y;
  const float sky = y("Sky") - camY, far = y("Far") - camY, ground = y("Ground");
  cam->object().setPosition({0, camY + 10, cam->object().position().z});
  e.runFrame();
  EXPECT_NEAR(y("Sky") - (camY + 10), sky, 1e-4f);
  EXPECT_NEAR(y("Far") - (camY + 10), far - 10 * (1 - 0.85f), 1e-3f);
  EXPECT_NEAR(y("Ground"), ground, 1e-5f);
}
