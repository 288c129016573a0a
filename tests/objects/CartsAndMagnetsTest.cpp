// Carts on their runs, the alien cart's exit, magnets and the alien magnet zone.
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "objects/Cart.h"
#include "objects/Magnet.h"

namespace game::objectstest {
namespace {

// Runs carts, magnets and the alien magnet zone frame by frame and compares where things are, how
// fast they move and how time runs with values worked out by hand. Place makes a scene object from
// a content template, and a test adds a "set" entry to override component fields before loading
// it. Shots are then fired through or past the objects, and RunUntil steps the engine until the
// awaited change or a frame limit. The expected figures count on one 0.02 s physics step per frame
// at normal time scale.
Json Place(const std::string& templ, const std::string& name, Vec2 at) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
}

// A run from x = -4 to x = 4, the named ends there; the cart starts at x = 1.
class CartTest : public ObjectsTest {
 protected:
  ::testing::AssertionResult LoadRun(const std::string& kind, bool moving = true, bool namedEnds = true) {
    Json cart = Place(kind, "Cart", {1, 0});
    // Overrides are keyed by component and field, so the kind has to be part of each key. Speed 5
    // moves the cart 5 x 0.02 = 0.1 per step.
    cart["set"] = {{kind + ".PointA", "A"}, {kind + ".PointB", "B"}, {kind + ".Speed", 5}};
    if (kind == "Cart") cart["set"]["Cart.moving"] = moving;
    Json objects = {cart, {{"name", "A"}, {"position", {-4, 0}}}, {{"name", "B"}, {"position", {4, 0}}}};
    // A and B only mark where the cart heads. Turning it round takes the separate objects named
    // "Point A" and "Point B", which a test can leave out.
    if (namedEnds) {
      objects.push_back(Place("PointA", "Point A", {-4, 0}));
      objects.push_back(Place("PointB", "Point B", {4, 0}));
    }
    return Load(objects);
  }
  float X() { return e.find("Cart")->position().x; }
  // The leg the cart is on: 0 toward PointB, 1 toward PointA. Looking it up as Shuttle serves both
  // cart kinds.
  int Current() { return e.find("Cart")->component<Shuttle>()->current; }
};

TEST_F(CartTest, CartTurnsAtTheObjectsNamedPointBAndPointA) {
  for (const char* kind : {"Cart", "AlienCart"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(LoadRun(kind));
    e.runFrame();
    EXPECT_NEAR(X(), 1.1f, 1e-4) << "heads for PointB first, Speed x step";
    // From x = 1 the cart needs about 30 steps to the far end, so 200 frames is only a limit
    // against hanging.
    ASSERT_TRUE(RunUntil([&] { return Current() == 1; }, 200));
    float turned = X();
    // The cart turns on meeting the end object, which may be before its centre reaches 4, so only
    // a lower bound is checked and the way back is measured from the actual turning place.
    EXPECT_GT(turned, 3);
    e.runFrames(5);
    EXPECT_NEAR(X(), turned - 5 * 0.1f, 1e-3) << "back toward PointA";
    ASSERT_TRUE(RunUntil([&] { return Current() == 0; }, 300));
    EXPECT_LT(X(), -3);
    float back = X();
    e.runFrame();
    EXPECT_GT(X(), back);
  }
}

TEST_F(CartTest, WithoutTheNamedEndsACartStopsAtPointB) {
  ASSERT_TRUE(LoadRun("Cart", true, false));
  // 150 steps of 0.1 would carry the cart 15 units, yet it stops after the 3 to PointB. Current
  // stays 0, because arriving at the point doesn't turn it.
  e.runFrames(150);
  EXPECT_NEAR(X(), 4, 1e-5);
  EXPECT_EQ(Current(), 0);
}

TEST_F(CartTest, StandingCartStillSparksAndStillMeetsTheNamedEnds) {
  ASSERT_TRUE(LoadRun("Cart", /*moving=*/false, /*namedEnds=*/false));
  e.find("Cart")->setPosition({3.5f, 0, 0});  // standing on the end marker placed below
  ASSERT_TRUE(e.spawn(e.content().findTemplate("PointB"), {3.7f, 0, 0}, 0));
  e.runFrames(10);
  EXPECT_NEAR(X(), 3.5f, 1e-6);
  EXPECT_EQ(Current(), 1) << "the marker it stands on still turns it";
  Shoot({3.5f, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return Count("Spark") > 0; }, 60));
  EXPECT_NEAR(Named("Spark")[0]->rotation(), -135, 1e-3);
  // Neither the turn nor the hit has moved the standing cart.
  EXPECT_NEAR(X(), 3.5f, 1e-6);
}

TEST_F(CartTest, OnlyBulletsSparkOnACartButAnythingDoesOnAnAlienCart) {
  struct Case {
    const char* kind;
    const char* tag;
    int sparks;
  };
  for (Case c : {Case{"Cart", "Untagged", 0}, Case{"Cart", "Bullet", 1}, Case{"AlienCart", "Untagged", 1}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.tag);
    ASSERT_TRUE(Load({Place(c.kind, "Cart", {0, 0})}));
    Shoot({0.4f, -2}, {0, 10}, c.tag);
    // At speed 10 the shot covers the 2 units up to the cart in about 10 frames, so 30 leave time
    // for a spark that should not come.
    e.runFrames(30);
    EXPECT_EQ(Count("Spark"), c.sparks);
  }
}

TEST_F(CartTest, AlienCartSendsEnteringBulletsToItsExitWithTheirVelocity) {
  Json cart = Place("AlienCart", "Cart", {0, 0});
  // Speed 0 keeps the cart and its portal in place while the shot falls.
  cart["set"] = {{"AlienCart.BulletPosition", "Exit"}, {"AlienCart.Speed", 0}};
  ASSERT_TRUE(Load({cart, {{"name", "Exit"}, {"position", {5, 8}}}}));
  e.runFrame();
  // Dropped into the portal from above.
  engine::ObjectRef shot = Shoot({0, 1.5f}, {0.5f, -6});
  // The shot starts at y = 1.5 and falls, so it can only get above 6 by being moved to the exit at
  // (5, 8).
  ASSERT_TRUE(RunUntil([&] { return shot.position().y > 6; }, 60));
  EXPECT_NEAR(shot.position().x, 5, 0.2);
  Vec2 v = shot.get()->component<engine::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, 0.5f, 1e-3);
  EXPECT_NEAR(v.y, -6, 1e-3);
}

// ---------------------------------------------------------------- magnets

class MagnetTest : public ObjectsTest {
 protected:
  // Two magnets of mass 1, two units apart, without gravity.
  ::testing::AssertionResult LoadPair(bool firstAttracts, bool secondAttracts) {
    Json first = Place("Magnet", "First", {0, 0});
    first["set"] = {{"Magnet.Attracting", firstAttracts}};
    Json second = Place("Magnet", "Second", {2, 0});
    second["set"] = {{"Magnet.Attracting", secondAttracts}};
    return Load({first, second});
  }
  Vec2 Velocity(const std::string& name) { return e.find(name)->component<engine::RigidBody>()->velocity(); }
};

// F = G m1 m2 / r^2 = 66.4 / 4 = 16.6; over one 0.02 s step a unit mass gains 0.332.
TEST_F(MagnetTest, MagnetsOfMassOneTwoApartExert16Point6FromTheSecondStep) {
  struct Case {
    bool firstAttracts, secondAttracts;
    float secondVx;  // + is away from the first magnet
    float firstVx;
  };
  const float dv = 16.6f * 0.02f;
  // Each magnet pulls or pushes the other by its own flag, so the two forces need not be opposite.
  // With true and false the first pulls the second toward -x while the second pushes the first
  // toward -x, and both end at -0.332.
  for (Case c : {Case{true, true, -dv, dv}, Case{true, false, -dv, -dv}, Case{false, false, dv, -dv}}) {
    SCOPED_TRACE(testing::Message() << c.firstAttracts << c.secondAttracts);
    ASSERT_TRUE(LoadPair(c.firstAttracts, c.secondAttracts));
    e.runFrame();  // the first step: G is still 0
    EXPECT_EQ(Velocity("Second").x, 0);
    EXPECT_EQ(Velocity("First").x, 0);
    e.runFrame();
    EXPECT_NEAR(Velocity("Second").x, c.secondVx, 1e-4);
    EXPECT_NEAR(Velocity("First").x, c.firstVx, 1e-4);
    EXPECT_NEAR(Velocity("Second").y, 0, 1e-6);
    EXPECT_EQ(e.find("First")->component<Magnet>()->G, c.firstAttracts ? 66.4f : -66.4f);
  }
}

TEST_F(MagnetTest, MagnetsInTheSamePlaceExertNothing) {
  ASSERT_TRUE(Load({Place("Magnet", "First", {0, 0}), Place("Magnet", "Second", {0, 0})}));
  // Overlapping bodies push apart by contact; keep them where they are.
  for (const char* n : {"First", "Second"}) e.find(n)->component<engine::BoxCollider>()->setEnabled(false);
  // More than one step is needed, since in the first one G is still 0 and the test would prove
  // nothing.
  e.runFrames(3);
  // A division by the zero distance would leave infinity or NaN here, and both fail this
  // comparison.
  EXPECT_EQ(Velocity("Second").x, 0);
  EXPECT_EQ(Velocity("Second").y, 0);
}

TEST_F(MagnetTest, BulletEnteringAMagnetsTriggerPlaysItsSound) {
  ASSERT_TRUE(Load({Place("Magnet", "Magnet", {0, 0})}));
  // A kinematic body isn't pushed by forces or contacts, so the magnet stays where the shots are
  // aimed.
  e.find("Magnet")->component<engine::RigidBody>()->setKinematic(true);
  e.runFrame();
  size_t before = e.audio().played().size();
  Shoot({1.2f, -3}, {0, 10}, "Untagged");  // through the trigger, past the body
  e.runFrames(60);
  EXPECT_EQ(PlayedSince(before, "MagnetHum"), 0);
  Shoot({-1.2f, -3}, {0, 10});
  e.runFrames(40);
  // Counted from the same mark as before, so this covers both shots: the untagged one added
  // nothing, the bullet exactly one.
  EXPECT_EQ(PlayedSince(before, "MagnetHum"), 1);
}

TEST_F(ObjectsTest, AlienMagnetZoneSlowsTimeWhileABulletStays) {
  ASSERT_TRUE(Load({Place("AlienMagnet", "Zone", {0, 0})}));
  e.runFrame();
  EXPECT_FALSE(Active("Zone/Magnet"));
  e.time().timeScale = 0.5f;  // something else before: still back to 1 afterwards
  engine::ObjectRef shot = Shoot({-1, -2.5f}, {0, 20});  // through the zone, past its magnet
  ASSERT_TRUE(RunUntil([&] { return e.time().timeScale == 0.08f; }, 100));
  EXPECT_EQ(e.time().fixedDeltaTime, 0.001f);
  EXPECT_TRUE(Active("Zone/Magnet"));
  e.time().timeScale = 1;  // an explosion, say: the zone slows it again next step
  e.runFrame();
  EXPECT_EQ(e.time().timeScale, 0.08f);
  // At 0.08 of normal speed the shot covers less than a tenth of its usual way per frame, hence
  // the high frame limit.
  ASSERT_TRUE(RunUntil([&] { return shot.position().y > 1.4f; }, 2000));
  e.runFrames(2);
  // Back to 1, not to the 0.5 set before the shot: the zone doesn't restore what it found.
  EXPECT_EQ(e.time().timeScale, 1.0f);
  EXPECT_EQ(e.time().fixedDeltaTime, 0.02f);
  EXPECT_FALSE(Active("Zone/Magnet"));
}

}  // namespace
}  // namespace game::objectstest
