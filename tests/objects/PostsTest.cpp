// Plain, alien and gem posts: hit-point stages, the alien post's ending of
// the space-world intro and the gem post's way into a secret level.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "menu/BackGrounds.h"
#include "objects/AlienPost.h"
#include "objects/PostDestroy.h"
#include "platform/physics/Collider.h"
#include "state/Controller.h"

namespace game::objectstest {
namespace {

// Runs small scenes made from post templates, shoots at them or switches on an explosion area, and
// then reads hit points, sprites, child objects and static game state. Place writes the scene
// entry for a post, and ShootPost turns one hit into a countable event by waiting for a new
// PostChips object. Tests that time the ending or use other projectile tags call the fixture's
// Shoot directly and wait on the sprite or on a count of frames. Controller, AlienPost and
// BackGrounds hold static state, so tests set it after Load and before the frames that depend on
// it.
Json Place(const std::string& templ, const std::string& name, Vec2 at) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
}

// Scenes the posts load: build index 1 is a small target scene.
class PostsTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    // Index 0 just fills its place, as the posts here are pointed at index 1. A scene built by
    // Load reports index -1, so reading 1 later shows that a post made the switch.
    e.content().setScenes({"scenes/Menu.json", "../tests/fixtures/objects/Arrival.json"});
  }
  // The object and its component are dereferenced unchecked, so path must name a live object that
  // has PostHitPoints.
  int HP(const std::string& path) { return e.find(path)->component<PostHitPoints>()->postHP; }
  // A bullet from below at the post's stump; once it has struck it is taken
  // away, so it does not lie in the next one's path.
  void ShootPost(float x = 0) {
    // Chips of an earlier shot may still be in the scene, so a hit shows as a rise in the count
    // and not as any chips at all.
    int before = Count("PostChips");
    engine::ObjectRef shot = Shoot({x, -3}, {0, 10});
    // A failed ASSERT leaves just this helper, which has to return void for that. The calling test
    // runs on.
    ASSERT_TRUE(RunUntil([&] { return Count("PostChips") > before; }, 60));
    EXPECT_TRUE(shot) << "posts do not consume bullets";
    // The object goes at the end of a frame, so callers run one before they shoot again.
    shot.destroy();
  }
};

TEST_F(PostsTest, PlainPostBreaksAtTheFirstShotAndIsDestroyedAtTheThird) {
  ASSERT_TRUE(Load({Place("Post", "Post", {0, 0})}));
  e.runFrame();
  // The count starts at 1 and each bullet takes one: 0 looks broken, -1 changes nothing, and -2 is
  // destroyed.
  EXPECT_EQ(HP("Post"), 1);
  EXPECT_EQ(SpriteOf("Post"), "Post");

  ShootPost();
  e.runFrame();
  EXPECT_EQ(HP("Post"), 0);
  EXPECT_EQ(SpriteOf("Post"), "PostBroken");
  // The next shots still raise chips, so being hit does not depend on this child.
  EXPECT_FALSE(Exists("Post/Collision"));

  ShootPost();
  e.runFrame();
  EXPECT_EQ(HP("Post"), -1);
  EXPECT_EQ(SpriteOf("Post"), "PostBroken") << "the second shot shows no change";

  ShootPost();
  e.runFrame();
  EXPECT_EQ(SpriteOf("Post"), "PostDestroyed");
}

TEST_F(PostsTest, ExplosionDestroysAPostAtOnce) {
  ASSERT_TRUE(Load({Place("Post", "Post", {0, 0}), ExplosionArea("Blast", {0.6f, 0}, 0.5f, false)}));
  e.runFrame();
  e.find("Blast")->setActive(true);
  e.runFrames(2);
  // The blast takes the count from 1 to -4 in one go, past 0 and -1, so the destroyed look and the
  // loss of Collision must not rely on the broken stage having been shown.
  EXPECT_EQ(HP("Post"), -4);
  EXPECT_EQ(SpriteOf("Post"), "PostDestroyed");
  EXPECT_FALSE(Exists("Post/Collision"));
  // One burst of chips for the blast, although the count fell by five.
  EXPECT_EQ(Count("PostChips"), 1);
}

// Both bullets strike in the same step, before any frame check has run. The
// post is made broad enough for two bullets side by side.
TEST_F(PostsTest, TwoBulletsInOneFrameLeaveAPostAtMinusOneUnchanged) {
  // The box reaches from -0.6 to 0.6, so bullets at -0.3 and 0.3 both meet it. Collision is an
  // empty child whose removal can be looked up.
  ASSERT_TRUE(Load({{{"name", "Post"},
                     {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Post"}},
                                     {{"type", "BoxCollider"}, {"size", {1.2, 1}}},
                                     {{"type", "PostDestroy"}, {"postParticle", "PostChips"}, {"PostPosition", "Post"},
                                      {"brokenPost", "PostBroken"}, {"DestroyedPost", "PostDestroyed"},
                                      {"Post", "Post"}, {"PostCollision", "Post/Collision"}}}},
                     {"children", {{{"name", "Collision"}}}}}}));
  e.runFrame();
  Shoot({-0.3f, -3}, {0, 10});
  Shoot({0.3f, -3}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return Count("PostChips") > 0; }, 60));
  ASSERT_EQ(Count("PostChips"), 2) << "both struck within one step";
  e.runFrames(3);
  // Two hits take 1 to -1 before the frame check looks, so it misses 0, the value that swaps the
  // sprite and removes Collision.
  EXPECT_EQ(HP("Post"), -1);
  EXPECT_EQ(SpriteOf("Post"), "Post") << "stepped over the broken look";
  EXPECT_TRUE(Exists("Post/Collision"));

  ShootPost();
  e.runFrame();
  // The third hit reaches the destroyed stage, which has to remove Collision itself because the
  // broken stage did not.
  EXPECT_EQ(HP("Post"), -2);
  EXPECT_EQ(SpriteOf("Post"), "PostDestroyed");
  EXPECT_FALSE(Exists("Post/Collision"));
}

// ---------------------------------------------------------------- alien post

TEST_F(PostsTest, ShootingTheAlienPostOpensSpaceOnEveryHitButExplosionsDoNot) {
  ASSERT_TRUE(Load({Place("AlienPost", "Post", {0, 0})}));
  e.runFrame();
  ShootPost();
  EXPECT_TRUE(Controller::SpaceUnlocked);
  e.runFrame();
  EXPECT_EQ(SpriteOf("Post"), "AlienPostBroken");
  // Cleared so that the second hit has to set it again; the value left by the first would pass
  // unnoticed.
  Controller::SpaceUnlocked = false;
  ShootPost();
  EXPECT_TRUE(Controller::SpaceUnlocked) << "also a hit after it broke";

  ASSERT_TRUE(Load({Place("AlienPost", "Post", {0, 0}), ExplosionArea("Blast", {0.6f, 0}, 0.5f, false)}));
  // The first half left this true, which would hide whether the explosion sets it.
  Controller::SpaceUnlocked = false;
  AlienPost::LevelToLoad = 1;
  e.runFrame();
  e.find("Blast")->setActive(true);
  ASSERT_TRUE(RunUntil([&] { return e.activeSceneIndex() == 1; }, 400)) << "the beam plays and the level loads";
  EXPECT_FALSE(Controller::SpaceUnlocked);
}

// All in scaled seconds: at half speed every wait takes twice as long.
TEST_F(PostsTest, AlienPostShowsBeamThenTransitionThenLoadsTheSpaceLevel) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    ASSERT_TRUE(Load({Place("AlienPost", "Post", {0, 0})}));
    AlienPost::LevelToLoad = 1;
    e.runFrame();
    e.time().timeScale = scale;
    // Velocity counts in scaled seconds: at scale 0.5 the bullet gets 20, which is still 10 units
    // per real second.
    Shoot({0, -3}, {0, 10 / scale});
    ASSERT_TRUE(RunUntil([&] { return SpriteOf("Post") == "AlienPostBroken"; }, 200));
    const double broke = e.time().time;  // the frame that first showed it broken
    auto since = [&] { return e.time().time - broke; };
    // The scaled length of one frame. Each stage may show up to a frame late, and the extra
    // hundredth allows for rounding.
    const double frame = e.time().deltaTime;

    ASSERT_TRUE(RunUntil([&] { return Active("Post/Beam"); }, 400));
    EXPECT_NEAR(since(), 1.0, frame * 1.01);
    // The count of 400 frames begins anew for each stage. This is the longest one, 2 scaled
    // seconds or 4 real ones at half speed.
    ASSERT_TRUE(RunUntil([&] { return Active("Post/Transition"); }, 400));
    EXPECT_NEAR(since(), 3.0, frame * 1.01);
    EXPECT_EQ(e.activeSceneIndex(), -1);
    ASSERT_TRUE(RunUntil([&] { return e.activeSceneIndex() == 1; }, 400));
    EXPECT_NEAR(since(), 4.0, frame * 1.01);
    EXPECT_TRUE(Exists("Arrived"));
    // A scene load keeps the time scale, so without this the next pass would begin at half speed.
    e.time().timeScale = 1;
  }
}

// ---------------------------------------------------------------- gem post

TEST_F(PostsTest, GemPostIsAGhostWhileItsGemIsNotCollected) {
  Json post = Place("GemPost", "GemPost", {0, 0});
  // Gem 7 is the entry of Controller::Gems that opens the post, and level 1 is the build index it
  // leads to.
  post["set"] = {{"GemPost.Gem", 7}, {"GemPost.Level", 1}};
  ASSERT_TRUE(Load({post}));
  e.runFrame();
  EXPECT_EQ(SpriteOf("GemPost"), "GemPostInactive");
  EXPECT_TRUE(e.find("GemPost")->component<engine::BoxCollider>()->isTrigger);
  // Its socket shows the gem that opens it, faint while that gem is missing.
  EXPECT_EQ(SpriteOf("GemPost/Socket"), "GemOrange");
  EXPECT_LT(e.find("GemPost/Socket")->component<engine::SpriteRenderer>()->color.a, 0.5f);
  for (const char* tag : {"Bullet", "FireBullet", "TNT"}) {
    engine::ObjectRef shot = Shoot({0, -3}, {0, 10}, tag);
    e.runFrames(60);
    ASSERT_TRUE(shot);
    EXPECT_GT(shot.position().y, 2) << tag << " flew through";
  }
  EXPECT_FALSE(Active("GemPost/Transition"));
  EXPECT_EQ(BackGrounds::ActBG, 0);
  // A collected post loads its level 2 s after it breaks, so these frames give a transition begun
  // by mistake time to show itself.
  e.runFrames(150);
  EXPECT_EQ(e.activeSceneIndex(), -1);
}

TEST_F(PostsTest, CollectedGemPostBreaksAndLoadsTheSecretLevel) {
  for (const char* tag : {"Bullet", "FireBullet", "TNT"}) {
    SCOPED_TRACE(tag);
    Json post = Place("GemPost", "GemPost", {0, 0});
    post["set"] = {{"GemPost.Gem", 7}, {"GemPost.Level", 1}};
    ASSERT_TRUE(Load({post}));
    // Starts away from both 0 and 4, so that the 4 expected below must come from the break.
    BackGrounds::ActBG = 1;
    Controller::Set(Controller::Gems, 7);
    e.runFrame();
    EXPECT_EQ(SpriteOf("GemPost"), "GemPostActive");
    EXPECT_FALSE(e.find("GemPost")->component<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(e.find("GemPost/Socket")->component<engine::SpriteRenderer>()->color.a, 1.0f) << "the gem is found";

    engine::ObjectRef shot = Shoot({0, -3}, {0, 10}, tag);
    ASSERT_TRUE(RunUntil([&] { return SpriteOf("GemPost") == "GemPostBroken"; }, 60));
    const double broke = e.time().time;
    EXPECT_TRUE(Active("GemPost/Shards"));
    EXPECT_FALSE(Active("GemPost/Socket")) << "its gem flies off in the shards";
    EXPECT_TRUE(Active("GemPost/Transition"));
    EXPECT_EQ(BackGrounds::ActBG, 4);
    e.runFrame();
    EXPECT_TRUE(shot) << "the projectile stays in play";
    ASSERT_TRUE(RunUntil([&] { return e.activeSceneIndex() == 1; }, 200));
    EXPECT_NEAR(e.time().time - broke, 2.0, 0.021);
    // The flags are static and outlive the scene, so the collected gem is taken back before the
    // next pass or test.
    Controller::Gems.assign(100, false);
  }
}

TEST_F(PostsTest, ExplosionAreaOverlappingAGemPostDoesNothing) {
  Json post = Place("GemPost", "GemPost", {0, 0});
  post["set"] = {{"GemPost.Gem", 7}, {"GemPost.Level", 1}};
  ASSERT_TRUE(Load({post, ExplosionArea("Blast", {0.5f, 0}, 0.6f, false)}));
  // With the gem collected the post is solid and a bullet would break it, so an unchanged post is
  // due to the explosion and not to its ghost state.
  Controller::Set(Controller::Gems, 7);
  e.runFrame();
  e.find("Blast")->setActive(true);
  e.runFrames(150);
  EXPECT_EQ(SpriteOf("GemPost"), "GemPostActive");
  EXPECT_FALSE(Active("GemPost/Transition"));
  EXPECT_EQ(e.activeSceneIndex(), -1);
}

}  // namespace
}  // namespace game::objectstest
