// The level objects' templates, sprites and sounds as the levels use them.
#include <gtest/gtest.h>

#include <set>

#include "ObjectsFixture.h"
#include "objects/AutoDestruct.h"
#include "platform/drawing/SpriteShape.h"

namespace game::objectstest {
namespace {

// The level objects' templates and their content are checked as a whole: the objects must spawn
// visibly and without log output, effects must remove themselves, and explosion areas must wait
// inactive with the right tag. The two name lists drive the spawn tests and are used again to
// gather the sound clips the templates play. The last test works without the engine fixture and
// reads the content folder directly.
const char* const kLevelObjects[] = {
    "WoodenCrate", "MetalBox", "AlienMetalBox", "Fence", "MetalFence", "Cactus", "Post",      "AlienPost",
    "GemPost",     "TNT",      "MetalTNT",      "TNTSwitch", "Switch", "TNTCart", "Cart",     "AlienCart",
    "PointA",      "PointB",   "Magnet",        "AlienMagnet", "GemCrate", "RedGem", "BlueGem", "GreenGem"};
// A name listed here must carry an AutoDestruct on its root object and be gone within 60 frames.
const char* const kEffects[] = {"WoodSplinters", "GoldCoins", "Spark",   "FenceSplinters",
                                "CactusPuff",    "PostChips", "TNTExplosion", "ExplosionArea"};

TEST_F(ObjectsTest, EveryLevelObjectTemplateSpawnsCleanly) {
  ASSERT_TRUE(Load(Json::array()));
  // Only lines logged from here on count, so output from loading the scene does not fail the test.
  size_t logged = engine::Log::Lines().size();
  for (const char* name : kLevelObjects) {
    SCOPED_TRACE(name);
    engine::ObjectRef o = e.spawn(e.content().findTemplate(name), {0, 0, 0}, 0);
    ASSERT_TRUE(o);
    bool drawn = false;
    // The whole scene is searched because the sprite may sit on a child object. One active object
    // with a sprite is enough.
    for (Object* x : e.allObjects())
      if (auto* r = x->component<engine::SpriteRenderer>()) drawn |= x->active() && static_cast<bool>(r->sprite);
    EXPECT_TRUE(drawn) << "something of it is visible";
    e.runFrames(2);
    // Everything is cleared before the next name; otherwise a leftover sprite could make an
    // invisible template look drawn.
    for (Object* x : e.roots()) x->destroy();
    e.runFrame();
  }
  std::vector<std::string> lines(engine::Log::Lines().begin() + static_cast<long>(logged), engine::Log::Lines().end());
  EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
}

// Effects and explosion areas clean up after themselves.
TEST_F(ObjectsTest, EffectsRemoveThemselves) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Load(Json::array()));
    engine::ObjectRef o = e.spawn(e.content().findTemplate(name), {0, 0, 0}, 0);
    ASSERT_TRUE(o);
    ASSERT_NE(o.get()->component<AutoDestruct>(), nullptr);
    e.runFrames(60);
    EXPECT_FALSE(o);
  }
}

TEST_F(ObjectsTest, ExplosionAreasAreTaggedTNTAndWaitInactive) {
  for (const char* name : {"TNT", "MetalTNT", "TNTCart"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Load({{{"template", name}, {"name", "It"}}}));
    Object* area = e.find("It/Radius");
    // The lookup also finds inactive objects, and the test must stop here on null because the area
    // is dereferenced next.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->tag(), "TNT");
    EXPECT_FALSE(area->activeSelf());
    EXPECT_NE(area->component<engine::Collider>(), nullptr);
    EXPECT_TRUE(area->component<engine::Collider>()->isTrigger);
  }
}

TEST(ObjectContent, SpritesParseAndSoundsExist) {
  engine::Content content;
  content.loadFolder(TRICKSHOT_SOURCE_DIR "/content");
  std::string error;
  auto sprites = engine::ReadJsonFile(TRICKSHOT_SOURCE_DIR "/content/sprites/objects.json", error);
  ASSERT_TRUE(sprites) << error;
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    engine::SpriteShape shape = engine::ParseSpriteShape(it.value());
    EXPECT_TRUE(shape.errors.empty()) << it.key() << ": " << testing::PrintToString(shape.errors);
    EXPECT_FALSE(shape.parts.empty()) << it.key();
  }
  auto sounds = engine::ReadJsonFile(TRICKSHOT_SOURCE_DIR "/content/sounds/objects.json", error);
  ASSERT_TRUE(sounds) << error;
  // Every clip the object templates play is one of these.
  std::set<std::string> clips;
  // The lambda calls itself through its own name, which needs a declared std::function captured by
  // reference. A node without children yields an empty array, which ends the recursion.
  std::function<void(const Json&)> collect = [&](const Json& node) {
    for (const auto& c : node.value("components", Json::array()))
      if (c.value("type", "") == "AudioSource") clips.insert(c.value("clip", ""));
    for (const auto& child : node.value("children", Json::array())) collect(child);
  };
  for (const char* name : kLevelObjects) collect(*content.findTemplate(name).def);
  for (const char* name : kEffects) collect(*content.findTemplate(name).def);
  // Without any clips the loop below would pass without checking anything.
  ASSERT_FALSE(clips.empty());
  // The check runs one way: a played clip must be defined, but a defined sound that no listed
  // template plays is not reported.
  for (const std::string& clip : clips) EXPECT_TRUE(sounds->contains(clip)) << clip;
}

}  // namespace
}  // namespace game::objectstest
