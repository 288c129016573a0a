// Wooden crates, metal boxes, fences, the metal fence and cacti, through the
// engine with real physics and the game's templates.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "objects/ContactSparks.h"
#include "objects/FenceDestroy.h"
#include "objects/MetalFence.h"
#include "platform/physics/Collider.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace game::objectstest {
namespace {

using engine::Contact;
using engine::ContactPoint;

Json Place(const std::string& templ, const std::string& name, Vec2 at, float rotation = 0) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}, {"rotation", rotation}};
}

// ---------------------------------------------------------------- wooden crate

TEST_F(ObjectsTest, WoodenCrateReachedTwiceInOneStepBreaksOnce) {
  // Two hits land in the same physics step and may count as one break only. The crate pays 5 gold,
  // so 10 becomes 15; a second break would show as 20, a second coin effect and counters at 2.
  struct Case {
    const char* what;
    bool secondArea;  // an explosion area instead of the bullet
  };
  for (Case c : {Case{"bullet and explosion", false}, Case{"two explosions", true}}) {
    SCOPED_TRACE(c.what);
    Json objects = {Place("WoodenCrate", "Crate", {0, 0}), ExplosionArea("Blast", {0.2f, 0})};
    if (c.secondArea) objects.push_back(ExplosionArea("Blast2", {-0.2f, 0}));
    ASSERT_TRUE(Load(objects));
    Controller::GoldAmmount = 10;
    LevelMaster2::CrateDestroyed2 = 0;
    SecretLevelMaster::CrateDestroyed = 0;
    engine::ObjectRef shot;
    if (!c.secondArea) shot = Shoot({0, 0}, {0, 3});  // already inside the crate's trigger

    e.runFrame();  // the first step: both are found inside at once

    EXPECT_EQ(Count("WoodSplinters"), 1);
    EXPECT_EQ(Count("GoldCoins"), 1);
    EXPECT_EQ(Controller::GoldAmmount, 15);
    EXPECT_EQ(LevelMaster2::CrateDestroyed2, 1);
    EXPECT_EQ(SecretLevelMaster::CrateDestroyed, 1);
    EXPECT_FALSE(Exists("Crate"));
    if (!c.secondArea) {
      ASSERT_TRUE(shot);  // not consumed
      EXPECT_NEAR(shot.get()->component<engine::RigidBody>()->velocity().y, 3.0f, 1e-4);
    }
  }
}

TEST_F(ObjectsTest, WoodenCrateBreaksForBulletsFireAndExplosionsOnly) {
  struct Case {
    const char* tag;
    bool breaks;
  };
  // The tag alone decides: here TNT is carried by a flying projectile of the same shape as the
  // others, not by an explosion area.
  for (Case c : {Case{"Bullet", true}, Case{"FireBullet", true}, Case{"TNT", true}, Case{"Rocket", false},
                 Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(Load({Place("WoodenCrate", "Crate", {0, 0})}));
    engine::ObjectRef shot = Shoot({0, -2}, {0, 10}, c.tag);
    // At 0.2 units a frame the shot travels from y = -2 to about 6, so it has left the crate
    // behind whether or not it broke it.
    e.runFrames(40);  // through the crate and well past it
    EXPECT_EQ(!Exists("Crate"), c.breaks);
    EXPECT_EQ(Count("GoldCoins"), c.breaks ? 1 : 0);
    ASSERT_TRUE(shot) << "the crate never consumes what passes through it";
    EXPECT_GT(shot.position().y, 1.0f) << "it flew on through the trigger";
  }
}

TEST_F(ObjectsTest, BreakingTheLastCountedCrateReleasesTheWeirdThing) {
  // Crates is how many breaks the master waits for, and Weird names the object it then shows. That
  // object starts inactive so that its appearance can be seen.
  ASSERT_TRUE(Load({{{"name", "Master"}, {"components", {{{"type", "LevelMaster2"}, {"Crates", 2}, {"Weird", "Weird"}}}}},
                    {{"name", "Weird"}, {"active", false}},
                    Place("WoodenCrate", "CrateA", {-2, 0}), Place("WoodenCrate", "CrateB", {2, 0})}));
  e.runFrame();  // the master starts
  Shoot({-2, -1.5f}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return !Exists("CrateA"); }, 60));
  EXPECT_FALSE(Active("Weird"));
  Shoot({2, -1.5f}, {0, 10});
  // On the very frame the second crate breaks (it is gone at that frame's end).
  ASSERT_TRUE(RunUntil([&] { return LevelMaster2::CrateDestroyed2 == 2; }, 60));
  EXPECT_TRUE(Active("Weird"));
  EXPECT_TRUE(LevelMaster2::GotWeird);
}

// ---------------------------------------------------------------- contact sparks

TEST_F(ObjectsTest, SparkTableTurnsTheAnchorAndSpawnsOnePerTestThatHolds) {
  // Turned to 7 degrees, an angle that none of the sparks uses, so a case without sparks leaves
  // the anchor recognisably untouched.
  ASSERT_TRUE(Load({{{"name", "Anchor"}, {"position", {1, 2}}, {"rotation", 7}}}));
  engine::ObjectRef anchor = e.find("Anchor")->ref();
  struct Case {
    std::vector<Vec2> normals;
    std::vector<float> angles;  // spark rotations, in spawn order
  };
  // The y part of the normal is handled before the x part: y below zero gives 45 and above zero
  // -135, x below zero gives -45 and above zero 135. So (0.6, -0.8) gives 45 for its y and then
  // 135 for its x.
  const Case cases[] = {
      {{{0, -1}}, {45}},
      {{{0, 1}}, {-135}},
      {{{-1, 0}}, {-45}},
      {{{1, 0}}, {135}},
      {{{0.6f, -0.8f}}, {45, 135}},   // diagonal: two copies
      {{{-0.6f, 0.8f}}, {-135, -45}},
      {{{0, 0}}, {}},                 // a zero component skips its axis
      {{{0, -1}, {1, 0}}, {45, 135}}, // every contact point in order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.angles));
    // Destroyed objects are gone only once a frame has run, so the frame must come before the next
    // count of sparks.
    for (Object* s : Named("Spark")) s->destroy();
    e.runFrame();
    anchor.get()->setLocalRotation(7);
    Contact contact;
    for (Vec2 n : c.normals) contact.points.push_back(ContactPoint{{1, 2}, n});
    EmitContactSparks(anchor, e.content().findTemplate("Spark"), contact);
    std::vector<Object*> sparks = Named("Spark");
    ASSERT_EQ(sparks.size(), c.angles.size());
    for (size_t i = 0; i < sparks.size(); ++i) {
      EXPECT_NEAR(sparks[i]->rotation(), c.angles[i], 1e-4);
      EXPECT_NEAR(sparks[i]->position().x, 1, 1e-5);
      EXPECT_NEAR(sparks[i]->position().y, 2, 1e-5);
    }
    // Each spark is made by turning the anchor first, so the last angle stays on it. The next case
    // would inherit that angle, hence the reset to 7 above.
    EXPECT_NEAR(anchor.get()->localRotation(), c.angles.empty() ? 7 : c.angles.back(), 1e-4)
        << "the anchor keeps the rotation of the last spark";
  }
}

// A bullet striking a face whose normal, as the box sees it, is (0.6, -0.8).
TEST_F(ObjectsTest, DiagonalStrikeOnMetalBoxThrowsTwoSparks) {
  // Turning the upward normal (0, 1) by an angle whose sine is 0.6 and cosine 0.8 gives (-0.6,
  // 0.8). The box gets the normal reversed, as (0.6, -0.8), which has parts on both axes and so
  // throws two sparks.
  const float theta = 36.869898f;  // the top face's outward normal is (-0.6, 0.8)
  ASSERT_TRUE(Load({Place("MetalBox", "Box", {0, 0}, theta)}));
  // The aim is the point (-0.3, 0.4), half a unit out along the face's normal. The shot starts two
  // units further out, at (-1.5, 2), and flies with speed 5 straight against that normal.
  Shoot({-0.3f - 1.2f, 0.4f + 1.6f}, {3, -4});
  ASSERT_TRUE(RunUntil([&] { return Count("Spark") > 0; }, 60));
  std::vector<Object*> sparks = Named("Spark");
  ASSERT_EQ(sparks.size(), 2u);
  // The spark angles 45 and 135 are local to the tilted box, so its own tilt is added in the
  // world; the anchor, a child of the box, keeps the plain 135.
  EXPECT_NEAR(sparks[0]->rotation(), theta + 45, 0.01);
  EXPECT_NEAR(sparks[1]->rotation(), theta + 135, 0.01);
  EXPECT_NEAR(e.find("Box/SparkPoint")->localRotation(), 135, 1e-4);
}

TEST_F(ObjectsTest, MetalBoxSparksForEverythingButRockets) {
  struct Case {
    const char* tag;
    int sparks;
  };
  for (Case c : {Case{"Rocket", 0}, Case{"Untagged", 1}, Case{"Bullet", 1}}) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(Load({Place("MetalBox", "Box", {0, 0})}));
    Shoot({0, -2}, {0, 10}, c.tag);
    e.runFrames(30);
    // Stops here if the count is wrong, because the next check takes the first spark. A hit from
    // below gives the normal (0, 1) and with it -135.
    ASSERT_EQ(Count("Spark"), c.sparks);
    if (c.sparks) {
      EXPECT_NEAR(Named("Spark")[0]->rotation(), -135, 1e-3) << "struck from below";
    }
    EXPECT_TRUE(Exists("Box"));
  }
}

TEST_F(ObjectsTest, ExplosionDestroysOnlyDestroyableMetalBoxes) {
  for (bool destroyable : {true, false}) {
    SCOPED_TRACE(destroyable);
    for (const char* kind : {"MetalBox", "AlienMetalBox"}) {
      SCOPED_TRACE(kind);
      Json box = Place(kind, "Box", {0, 0});
      box["set"] = {{std::string(kind) + ".Destroyable", destroyable}};
      // Loaded switched off, the blast spans y from 0.3 to 1.5 and overlaps the top of the box
      // once it is shown. A box that is not destroyable must stay and give no spark either.
      ASSERT_TRUE(Load({box, ExplosionArea("Blast", {0, 0.9f}, 0.6f, false)}));
      e.runFrame();
      e.find("Blast")->setActive(true);
      e.runFrames(3);
      EXPECT_EQ(Exists("Box"), !destroyable);
      EXPECT_EQ(Count("Spark"), destroyable ? 1 : 0);
    }
  }
}

TEST_F(ObjectsTest, AlienMetalBoxStartsAtPointAAndJumpsToPointBAtFirstTouch) {
  Json box = Place("AlienMetalBox", "Box", {0, 0});
  box["set"] = {{"AlienMetalBox.PointA", "A"}, {"AlienMetalBox.PointB", "B"}};
  ASSERT_TRUE(Load({box, {{"name", "A"}, {"position", {3, 0}}}, {{"name", "B"}, {"position", {-3, 2}}}}));
  e.runFrame();
  EXPECT_NEAR(e.find("Box")->position().x, 3, 1e-5);
  Shoot({3, -2}, {0, 10}, "Untagged");  // whatever touches it
  ASSERT_TRUE(RunUntil([&] { return Count("Spark") > 0; }, 60));
  EXPECT_NEAR(e.find("Box")->position().x, -3, 1e-5);
  EXPECT_NEAR(e.find("Box")->position().y, 2, 1e-5);
}

// ---------------------------------------------------------------- wooden fence

TEST_F(ObjectsTest, FenceLooksCrackedAtOneAndBrokenAtNoHitPointsSwallowingEachBullet) {
  struct Case {
    int hp;
    std::vector<std::string> looks;  // after each bullet
  };
  // Each bullet takes one hit point. With 3 the first leaves 2 and the fence looks whole, the
  // second leaves 1 for the cracked look and the third leaves 0 for the broken one.
  const Case cases[] = {{2, {"FenceCracked", "FenceBroken"}}, {3, {"Fence", "FenceCracked", "FenceBroken"}},
                        {1, {"FenceBroken"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Json fence = Place("Fence", "Fence", {0, 0});
    fence["set"] = {{"FenceDestroy.fenceHP", c.hp}};
    ASSERT_TRUE(Load({fence}));
    // Set to the number of bullets about to be fired, so it ends at exactly 0 only if each
    // swallowed bullet is counted off once.
    ActiveBullets::ActBullets = static_cast<int>(c.looks.size());
    for (size_t i = 0; i < c.looks.size(); ++i) {
      engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
      ASSERT_TRUE(RunUntil([&] { return !shot; }, 60)) << "bullet " << i << " is swallowed";
      EXPECT_EQ(SpriteOf("Fence"), c.looks[i]) << "after bullet " << i;
      EXPECT_EQ(Count("FenceSplinters"), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(ActiveBullets::ActBullets, 0);
    // A broken fence stays in the level as a picture; its collider is switched off, and that is
    // what lets later shots pass.
    EXPECT_FALSE(e.find("Fence")->component<engine::BoxCollider>()->enabled);
    engine::ObjectRef through = Shoot({0, -2}, {0, 10});
    e.runFrames(30);
    EXPECT_TRUE(through) << "the broken fence lets bullets through";
  }
}

TEST_F(ObjectsTest, ExplosionBreaksAFreshFenceAtOnce) {
  ASSERT_TRUE(Load({Place("Fence", "Fence", {0, 0}), ExplosionArea("Blast", {0, 0.6f}, 0.6f, false)}));
  e.runFrame();
  e.find("Blast")->setActive(true);
  e.runFrames(2);
  auto* fence = e.find("Fence")->component<FenceDestroy>();
  // The blast takes the hit points below zero in one go, so the broken look and the disabled
  // collider cannot hang on the count being exactly 0.
  EXPECT_EQ(fence->fenceHP, -3);
  EXPECT_EQ(SpriteOf("Fence"), "FenceBroken");
  EXPECT_FALSE(e.find("Fence")->component<engine::BoxCollider>()->enabled);
  EXPECT_EQ(Count("FenceSplinters"), 1);
}

// ---------------------------------------------------------------- metal fence

TEST_F(ObjectsTest, MetalFenceOpensOnItsLastSwitchOrAtOnceByExplosion) {
  Json fence = Place("MetalFence", "Gate", {0, 3});
  // HP on the component sets the class-wide FenceHP when the fence starts, and the switches count
  // that shared number down: 2, then 1 after S1, and the bars go with S2.
  fence["set"] = {{"Bars:MetalFence.HP", 2}};
  ASSERT_TRUE(Load({fence, Place("Switch", "S1", {-3, 0}), Place("Switch", "S2", {3, 0}),
                    ExplosionArea("Blast", {0, 3.5f}, 0.6f, false)}));
  e.runFrame();
  EXPECT_EQ(MetalFence::FenceHP, 2);

  Shoot({-3, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return MetalFence::FenceHP == 1; }, 60));
  e.runFrame();
  EXPECT_TRUE(Exists("Gate/Bars"));
  EXPECT_FALSE(Active("Gate/Opening"));
  EXPECT_TRUE(Active("S1/GreenLight"));
  EXPECT_FALSE(Active("S1/RedLight"));
  EXPECT_EQ(SpriteOf("S1"), "SwitchGreen");
  EXPECT_TRUE(Active("S2/RedLight"));

  Shoot({3, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return !Exists("Gate/Bars"); }, 60));
  EXPECT_TRUE(Active("Gate/Opening"));

  // A fresh gate and an explosion: open at once, whatever the switches say.
  // The effect is shown at the spark anchor, also when it sits inside the
  // fence that goes.
  const Json effectInside = Json::parse(R"({
    "name": "Gate", "position": [0, 3],
    "children": [{"name": "Bars",
      "components": [{"type": "BoxCollider", "size": [2, 0.3]},
                     {"type": "MetalFence", "Fence2": "Gate/Bars", "Particle2": "Gate/Bars/Opening",
                      "MetalParticle": "Spark", "Position": "Gate/Bars/SparkPoint", "HP": 2}],
      "children": [{"name": "SparkPoint", "position": [0, -0.15]},
                   {"name": "Opening", "active": false, "components": [{"type": "AutoDestruct"}]}]}]})");
  // The first gate is the template's, the second keeps its effect inside the bars that are
  // removed. No switch is loaded with either, so only the blast can open them.
  for (const Json& gate : {fence, effectInside}) {
    ASSERT_TRUE(Load({gate, ExplosionArea("Blast", {0, 3.5f}, 0.6f, false)}));
    e.runFrame();
    e.find("Blast")->setActive(true);
    e.runFrames(2);
    EXPECT_EQ(MetalFence::FenceHP, 2);
    EXPECT_FALSE(Exists("Gate/Bars"));
    std::vector<Object*> opening = Named("Opening");
    // Exactly one effect must be left: taken along with the bars it would be 0, and a copy made
    // beside the original would be 2.
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_TRUE(opening[0]->active());
    EXPECT_NEAR(opening[0]->position().y, 3 - 0.15f, 1e-4) << "shown at the spark anchor";
  }
}

TEST_F(ObjectsTest, BulletsOnlyStrikeSparksOffTheMetalFence) {
  ASSERT_TRUE(Load({Place("MetalFence", "Gate", {0, 0})}));
  ActiveBullets::ActBullets = 1;
  engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return Count("Spark") > 0; }, 60));
  EXPECT_NEAR(Named("Spark")[0]->rotation(), -135, 1e-4);
  e.runFrames(5);
  EXPECT_TRUE(shot);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
  EXPECT_TRUE(Exists("Gate/Bars"));
}

// ---------------------------------------------------------------- cactus

TEST_F(ObjectsTest, CactusSwallowsBulletsAndFallsToExplosions) {
  // The blast reaches down to y = 0.6 and stays off at first, so the bullet from below meets the
  // cactus alone.
  ASSERT_TRUE(Load({Place("Cactus", "Cactus", {0, 0}), ExplosionArea("Blast", {0, 1.2f}, 0.6f, false)}));
  ActiveBullets::ActBullets = 1;
  engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return !shot; }, 60));
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_EQ(Count("CactusPuff"), 1);
  ASSERT_FALSE(e.audio().played().empty());
  EXPECT_EQ(e.audio().played().back().clip, "CactusHit");
  e.runFrame();
  EXPECT_TRUE(Exists("Cactus"));

  e.find("Blast")->setActive(true);
  e.runFrames(2);
  EXPECT_FALSE(Exists("Cactus"));
  EXPECT_EQ(Count("CactusPuff"), 2);
}

// ---------------------------------------------------------------- the last shot

TEST_F(ObjectsTest, LastShotSwallowedByAFenceACactusTNTOrTheRedGemEndsTheLevel) {
  for (const char* what : {"Fence", "Cactus", "TNT", "RedGem"}) {
    for (bool anotherShotAlive : {false, true}) {
      SCOPED_TRACE(std::string(what) + (anotherShotAlive ? " with another shot alive" : ""));
      ASSERT_TRUE(Load({Place(what, "Target", {0, 0}),
                        {{"name", "Rules"}, {"components", {{{"type", "GameOver"}, {"GameOver1", "Screen"}}}}},
                        {{"name", "Screen"}, {"active", false}}}));
      e.runFrame();
      AmmoCount::Ammo = 0;
      KillEnemy::IsAlive = true;
      // The other shot exists only as a count: swallowing one leaves 1 and the level goes on,
      // while from 1 it drops to 0 and, with no ammo and the enemy alive, the screen must be up as
      // soon as the shot is gone.
      ActiveBullets::ActBullets = anotherShotAlive ? 2 : 1;
      engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
      ASSERT_TRUE(RunUntil([&] { return !shot; }, 60));
      EXPECT_EQ(Active("Screen"), !anotherShotAlive);
    }
  }
}

}  // namespace
}  // namespace game::objectstest
