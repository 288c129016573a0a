// TNT crates and their chains, the metal TNT and its switches, the fence's
// switches and the TNT cart.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "objects/ExplodeTNT.h"
#include "objects/MetalFence.h"
#include "objects/MetalTNT.h"
#include "objects/TNTCart.h"
#include "shooting/ActiveBullets.h"

namespace game::objectstest {
namespace {

// These tests cover explosions and the counters that lead to them. A struck TNT crate or cart
// activates its Radius object, an area tagged "TNT" that can set off neighbours, while switches
// count down the static TNTHP or FenceHP until the metal TNT blows up or the gate opens. Scenes
// are loaded first and run for a frame where components must have started, and then shots are
// fired and the state is polled within a limit. Several tests depend on how many physics steps
// fall into one frame, because an object doomed in one step can still be touched in the next.
Json Place(const std::string& templ, const std::string& name, Vec2 at) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
}

TEST_F(ObjectsTest, OneBulletSetsOffATNTCrateAtOnce) {
  ASSERT_TRUE(Load({Place("TNT", "TNT", {0, 0})}));
  e.runFrame();
  // Both time values are moved off their usual state to tell two rules apart: the blast must bring
  // timeScale back to 1, but must keep the 0.01 set for the step.
  e.time().timeScale = 0.5f;  // slow motion ends with the blast
  e.time().fixedDeltaTime = 0.01f;
  ActiveBullets::ActBullets = 1;
  engine::ObjectRef shot = Shoot({0, -2}, {0, 20});
  ASSERT_TRUE(RunUntil([&] { return !Exists("TNT/Crate"); }, 100));
  EXPECT_FALSE(shot);
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_TRUE(Active("TNT/Radius"));
  EXPECT_TRUE(Active("TNT/Explosion"));
  EXPECT_EQ(e.find("TNT/Radius")->tag(), "TNT");
  EXPECT_EQ(e.time().timeScale, 1.0f);
  EXPECT_EQ(e.time().fixedDeltaTime, 0.01f) << "the step length is left alone";
}

TEST_F(ObjectsTest, FireBulletsDoNotSetOffTNT) {
  ASSERT_TRUE(Load({Place("TNT", "TNT", {0, 0})}));
  engine::ObjectRef shot = Shoot({0, -2}, {0, 10}, "FireBullet");
  e.runFrames(40);
  EXPECT_TRUE(shot);
  EXPECT_TRUE(Exists("TNT/Crate"));
  EXPECT_FALSE(Active("TNT/Radius"));
}

TEST_F(ObjectsTest, TNTChainsToItsNeighbour) {
  ASSERT_TRUE(Load({Place("TNT", "First", {0, 0}), Place("TNT", "Second", {1.5f, 0})}));
  e.runFrame();
  // The count starts at 1 for the bullet. The first crate swallows the bullet, giving 0, and the
  // second swallows the first one's area, giving -1.
  ActiveBullets::ActBullets = 1;
  Shoot({0, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return Active("First/Radius"); }, 60));
  // The reference is taken while the area exists, so that its destruction can be seen later as the
  // reference turning false.
  engine::ObjectRef firstArea = e.find("First/Radius")->ref();
  // The neighbour is not set off directly by the first blast; it is still whole when the area
  // appears and only goes when physics reports the touch.
  EXPECT_TRUE(Exists("Second/Crate"));
  ASSERT_TRUE(RunUntil([&] { return Active("Second/Radius"); }, 10)) << "the first area sets off the second";
  e.runFrame();
  EXPECT_FALSE(firstArea) << "and is swallowed by it";
  EXPECT_FALSE(Exists("Second/Crate"));
  EXPECT_TRUE(Active("Second/Explosion"));
  EXPECT_TRUE(Active("Second/Radius")) << "its own area is not swallowed by its own trigger";
  // Each swallowed object counts down, the explosion area too.
  EXPECT_EQ(ActiveBullets::ActBullets, -1);
}

// Two physics steps in one frame: the crate's trigger is still there in the
// step after the blast, and its own area must survive it.
TEST_F(ObjectsTest, TNTDoesNotSwallowItsOwnExplosion) {
  ASSERT_TRUE(Load({Place("TNT", "TNT", {0, 0})}));
  e.runFrame();
  // A frame now lasts 0.04 seconds, enough for two physics steps of 0.02.
  e.time().targetFrameRate = 25;
  Shoot({0, 0}, {0, 1});  // inside the trigger: found in the frame's first step
  e.runFrame();
  EXPECT_FALSE(Exists("TNT/Crate"));
  EXPECT_TRUE(Active("TNT/Radius"));
  // The count was not set after loading, so it starts at 0 and one bullet makes it -1. Swallowing
  // its own area as well would give -2.
  EXPECT_EQ(ActiveBullets::ActBullets, -1) << "only the bullet was swallowed";
}

// ---------------------------------------------------------------- metal TNT

TEST_F(ObjectsTest, MetalTNTGoesOffOnItsThirdSwitch) {
  Json tnt = Place("MetalTNT", "Metal", {0, 4});
  tnt["set"] = {{"Case:MetalTNT.HP", 3}};
  ASSERT_TRUE(Load({tnt, Place("TNTSwitch", "S1", {-3, 0}), Place("TNTSwitch", "S2", {0, 0}),
                    Place("TNTSwitch", "S3", {3, 0})}));
  e.runFrame();
  EXPECT_EQ(MetalTNT::TNTHP, 3);

  // Shooting the case itself only makes sparks.
  engine::ObjectRef shot = Shoot({0, 1}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return Count("Spark") > 0; }, 60));
  EXPECT_NEAR(Named("Spark")[0]->rotation(), -135, 1e-4);
  EXPECT_EQ(MetalTNT::TNTHP, 3);
  EXPECT_TRUE(shot);
  // The bullet bounced no count and is still flying, so it is removed to leave only the switch
  // bullets in play.
  shot.destroy();

  const char* switches[] = {"S1", "S2", "S3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(switches[i]);
    // The log keeps earlier sounds, so its length is noted before each shot and only clicks played
    // after that are counted.
    size_t sounds = e.audio().played().size();
    // The x position follows the order of the names: -3 for S1, 0 for S2 and 3 for S3. The count
    // must read 2, 1 and 0 after them.
    Shoot({-3.0f + 3.0f * i, -2}, {0, 10});
    ASSERT_TRUE(RunUntil([&] { return MetalTNT::TNTHP == 2 - i; }, 60));
    EXPECT_TRUE(Active(std::string(switches[i]) + "/GreenLight"));
    // Turning off the hit area is what makes a used switch untouchable for later bullets.
    EXPECT_FALSE(Active(std::string(switches[i]) + "/SwitchCol"));
    EXPECT_EQ(PlayedSince(sounds, "SwitchClick"), 1);
    e.runFrame();
    // The first two switches leave the case whole and the area inactive; both change together on
    // the third.
    EXPECT_EQ(Exists("Metal/Case"), i < 2);
    EXPECT_EQ(Active("Metal/Radius"), i == 2);
  }
  EXPECT_EQ(Count("TNTExplosion"), 1);
  EXPECT_NEAR(Named("TNTExplosion")[0]->position().y, 4, 1e-4) << "at the metal TNT";
}

// A switch whose component sits above its hit area (on the body the hit area
// belongs to) still hears a second strike reported in the same step.
Json SwitchAboveItsHitArea(const std::string& name, Vec2 at) {
  // Deactivating Col leaves the root and its TNTSwitch component active, so the switch itself has
  // to refuse a second strike. The light and hit area fields hold full paths from the root, which
  // is why the name is put in front of each.
  return {{"name", name}, {"position", {at.x, at.y}},
          {"components", {{{"type", "RigidBody"}, {"kinematic", true}},
                          {{"type", "TNTSwitch"}, {"RedLight", name + "/Red"}, {"GreenLight", name + "/Green"},
                           {"SwitchCol", name + "/Col"}, {"Switch", name}, {"Green", "SwitchGreen"}},
                          {{"type", "SpriteRenderer"}, {"sprite", "SwitchRed"}}}},
          {"children", {{{"name", "Red"}},
                        {{"name", "Green"}, {"active", false}},
                        {{"name", "Col"}, {"components", {{{"type", "BoxCollider"}, {"size", {0.5, 0.5}}}}}}}}};
}

TEST_F(ObjectsTest, ASwitchCountsOnce) {
  struct Case {
    const char* what;
    bool templateSwitch;
    bool sameStep;
  };
  for (Case c : {Case{"one after the other", true, false}, Case{"two in one step", true, true},
                 Case{"two in one step, component above the hit area", false, true}}) {
    SCOPED_TRACE(c.what);
    Json tnt = Place("MetalTNT", "Metal", {0, 4});
    // With 2 hit points one strike leaves 1. A strike counted twice would reach 0 and take the
    // case with it, so both checks below would fail.
    tnt["set"] = {{"Case:MetalTNT.HP", 2}};
    ASSERT_TRUE(Load({tnt, c.templateSwitch ? Place("TNTSwitch", "S1", {0, 0}) : SwitchAboveItsHitArea("S1", {0, 0})}));
    e.runFrame();
    engine::ObjectRef second;
    // The two bullets fly side by side, 0.15 to either side of the centre. In the hand-built
    // switch both fit within the hit area, which reaches 0.25 each way.
    Shoot({-0.15f, -2}, {0, 10});
    if (c.sameStep) Shoot({0.15f, -2}, {0, 10});
    ASSERT_TRUE(RunUntil([&] { return MetalTNT::TNTHP < 2; }, 60));
    if (!c.sameStep) second = Shoot({0.15f, -2}, {0, 10});
    e.runFrames(60);
    EXPECT_EQ(MetalTNT::TNTHP, 1);
    EXPECT_TRUE(Exists("Metal/Case"));
    // Only the one-after-the-other case keeps a reference to the second bullet; in the others it
    // is empty and must not be read.
    if (!c.sameStep) {
      EXPECT_GT(second.position().y, 3) << "the second bullet found the hit area gone";
    }
  }
}

TEST_F(ObjectsTest, MetalFenceWithTwoSwitchesOpensOnTheSecond) {
  Json fence = Place("MetalFence", "Gate", {0, 4});
  fence["set"] = {{"Bars:MetalFence.HP", 2}};
  ASSERT_TRUE(Load({fence, Place("Switch", "S1", {-3, 0}), Place("Switch", "S2", {3, 0})}));
  e.runFrame();
  // S2 is struck before S1, so the gate must count switches and not expect them in a given order.
  Shoot({3, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return MetalFence::FenceHP == 1; }, 60));
  e.runFrame();
  EXPECT_TRUE(Exists("Gate/Bars"));
  Shoot({-3, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return MetalFence::FenceHP == 0; }, 60));
  e.runFrame();
  EXPECT_FALSE(Exists("Gate/Bars"));
  EXPECT_TRUE(Active("Gate/Opening"));
}

// ---------------------------------------------------------------- TNT cart

class TNTCartTest : public ObjectsTest {
 protected:
  // A run from x = -4 to x = 4 with the named ends there; the cart starts at 0.
  ::testing::AssertionResult LoadRun() {
    Json cart = Place("TNTCart", "Cart", {0, 0});
    // The fields name the plain objects A and B. The PointA and PointB templates are placed at the
    // same spots under other names and are not what the fields refer to.
    cart["set"] = {{"Runner:TNTCart.PointA", "A"}, {"Runner:TNTCart.PointB", "B"}, {"Runner:TNTCart.Speed", 5}};
    return Load({cart, {{"name", "A"}, {"position", {-4, 0}}}, {{"name", "B"}, {"position", {4, 0}}},
                 Place("PointA", "Point A", {-4, 0}), Place("PointB", "Point B", {4, 0})});
  }
  // The runner carries the cart and survives its destruction, so this still works after the blast.
  float X() { return e.find("Cart/Runner")->position().x; }
};

TEST_F(TNTCartTest, HeadsForPointBFirstAndTurnsAtTheNamedEnds) {
  ASSERT_TRUE(LoadRun());
  e.runFrames(2);
  EXPECT_GT(X(), 0);
  EXPECT_NEAR(e.find("Cart/Radius")->position().x, X(), 1e-4) << "the area travels with the cart";
  // The value of current is 0 on the way to B and turns to 1 there; it goes back to 0 at A.
  ASSERT_TRUE(RunUntil([&] { return e.find("Cart/Runner")->component<TNTCart>()->current == 1; }, 200));
  // The turn may come a little before the end itself, so anything beyond 3 on the way to 4 is
  // accepted.
  EXPECT_GT(X(), 3);
  float turned = X();
  e.runFrames(5);
  EXPECT_LT(X(), turned) << "back toward PointA";
  ASSERT_TRUE(RunUntil([&] { return e.find("Cart/Runner")->component<TNTCart>()->current == 0; }, 200));
  EXPECT_LT(X(), -3);
  float back = X();
  e.runFrames(5);
  EXPECT_GT(X(), back);
}

TEST_F(TNTCartTest, AnyTouchBlowsItUpAndTheAreaStaysWhereItBlew) {
  for (const char* tag : {"Bullet", "Untagged"}) {
    SCOPED_TRACE(tag);
    ASSERT_TRUE(LoadRun());
    e.runFrame();
    ActiveBullets::ActBullets = 1;
    // The bullet covers 3 units at speed 15 in 0.2 seconds, in which the cart, at speed 5, travels
    // from 0 to about 1. They meet there, so changing either speed or the start point can make the
    // shot miss.
    engine::ObjectRef shot = Shoot({1, -3}, {0, 15}, tag);
    ASSERT_TRUE(RunUntil([&] { return Active("Cart/Radius"); }, 60));
    float blewAt = e.find("Cart/Radius")->position().x;
    e.runFrame();
    EXPECT_FALSE(shot) << "what touched it is destroyed";
    // Only the inner Cart object is destroyed; its parent, the runner, stays and keeps moving.
    EXPECT_FALSE(Exists("Cart/Runner/Cart"));
    EXPECT_EQ(ActiveBullets::ActBullets, 0);
    e.runFrames(10);
    EXPECT_NE(X(), blewAt) << "the runner shuttles on";
    ASSERT_TRUE(Exists("Cart/Radius"));
    EXPECT_NEAR(e.find("Cart/Radius")->position().x, blewAt, 1e-4);
  }
}

// At 25 frames a second two steps run per frame: the doomed cart is still
// there in the second, and the area must not follow the runner any more.
TEST_F(TNTCartTest, BlownUpInAFramesFirstStepTheAreaStaysBehind) {
  ASSERT_TRUE(LoadRun());
  e.time().targetFrameRate = 25;
  e.runFrame();
  // The cart moves 5 * 0.02 = 0.1 units per physics step.
  const float x0 = X(), step = 5 * 0.02f;
  Shoot({x0 + step, -0.36f}, {0, 5});  // a hair below the cart: touches it in the first step
  e.runFrame();
  ASSERT_TRUE(Active("Cart/Radius"));
  // The runner makes both steps and ends 0.2 further on, while the area stops at 0.1, where the
  // cart was touched in the first step.
  EXPECT_NEAR(X(), x0 + 2 * step, 1e-4);
  EXPECT_NEAR(e.find("Cart/Radius")->position().x, x0 + step, 1e-4);
}

}  // namespace
}  // namespace game::objectstest
