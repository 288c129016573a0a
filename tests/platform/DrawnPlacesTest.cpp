// Drawing between physics steps: a frame shows what physics moves at a place
// between its last two physics places, by how far the frame's time lies
// between the two steps; jumps, spawns and scene loads show no glide; the
// places the rules read stay the physics ones.
#include <gtest/gtest.h>

#include <cmath>

#include "Probes.h"
#include "platform/Engine.h"
#include "platform/physics/RigidBody.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Json;
using engine::Object;
using engine::Vec3;

class DrawnPlacesTest : public ProbeTest {
 protected:
  // Moves the object named `who` by `by` in every physics step.
  static void MoveEveryStep(const std::string& who, Vec3 by) {
    ProbeHooks::OnHook = [who, by](ProbeHooks& p, const std::string& hook) {
      if (hook == "physicsStep" && p.object().name() == who)
        p.object().setPosition(p.object().position() + by);
    };
  }
};

struct RateCase {
  int frameRate;
  int stillPhysicsFramesPerSecond;  // frames in which no physics step runs
};

class DrawnAtAnyFrameRate : public DrawnPlacesTest, public ::testing::WithParamInterface<RateCase> {};

// At 50 steps a second an object moved one unit a step is drawn at
// 50 * t - 1 at every frame time t: one step behind, but moving every frame,
// while its physics place stands still in the frames that run no step.
TEST_P(DrawnAtAnyFrameRate, MovesEveryFrameAtTheSpeedPhysicsGivesIt) {
  const RateCase c = GetParam();
  Engine e;
  e.keepStepMotion(true);
  e.time().targetFrameRate = c.frameRate;
  ASSERT_TRUE(Load(e, Scene({Hooked("Mover")})));
  MoveEveryStep("Mover", {1, 0, 0});
  Object& mover = *e.find("Mover");
  e.runFrames(c.frameRate / 10);  // past the first step
  int stillPhysics = 0, stillDrawn = 0;
  float lastPhysics = mover.position().x, lastDrawn = mover.drawnPosition().x;
  for (int i = 0; i < c.frameRate; ++i) {
    e.runFrame();
    const float drawn = mover.drawnPosition().x;
    EXPECT_NEAR(drawn, 50 * e.time().unscaledTime - 1, 1e-3) << "frame " << i;
    stillPhysics += mover.position().x == lastPhysics;
    stillDrawn += drawn == lastDrawn;
    lastPhysics = mover.position().x, lastDrawn = drawn;
  }
  EXPECT_EQ(stillPhysics, c.stillPhysicsFramesPerSecond);
  EXPECT_EQ(stillDrawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Engine, DrawnAtAnyFrameRate,
                         ::testing::Values(RateCase{60, 10}, RateCase{120, 70}, RateCase{144, 94}, RateCase{50, 0}),
                         [](const auto& info) { return std::to_string(info.param.frameRate) + "fps"; });

TEST_F(DrawnPlacesTest, TheFractionIsTheTimeOwedToPhysicsOverTheStepLength) {
  Engine e;
  e.runFrame(0.03);  // one step, 0.01 s owed
  EXPECT_NEAR(e.stepFraction(), 0.5f, 1e-5);
  e.runFrame(0.005);
  EXPECT_NEAR(e.stepFraction(), 0.75f, 1e-5);
  e.time().timeScale = 0;  // paused: the frames hold where they are
  e.runFrames(5);
  EXPECT_NEAR(e.stepFraction(), 0.75f, 1e-5);
  e.time().timeScale = 0.03f;  // slow motion: shorter steps
  e.time().fixedDeltaTime = 0.001f;
  e.runFrame(0.02);
  EXPECT_GE(e.stepFraction(), 0.0f);
  EXPECT_LE(e.stepFraction(), 1.0f);
}

// Headless runs draw nothing: without kept motion the drawn place is the physics one.
TEST_F(DrawnPlacesTest, WithoutKeptMotionTheDrawnPlaceIsThePhysicsPlace) {
  Engine e;
  ASSERT_FALSE(e.keepsStepMotion());
  ASSERT_TRUE(Load(e, Scene({Hooked("Mover")})));
  MoveEveryStep("Mover", {1, 0, 0});
  e.runFrame(0.03);
  e.runFrame(0.03);
  Object& mover = *e.find("Mover");
  EXPECT_EQ(mover.drawnPosition(), mover.position());
  EXPECT_EQ(mover.position(), Vec3(3, 0, 0));  // what a run with kept motion gets as well (below)
  Engine kept;
  kept.keepStepMotion(true);
  ASSERT_TRUE(Load(kept, Scene({Hooked("Mover")})));
  kept.runFrame(0.03);
  kept.runFrame(0.03);
  EXPECT_EQ(kept.find("Mover")->position(), Vec3(3, 0, 0));
  EXPECT_NEAR(kept.find("Mover")->drawnPosition().x, 2, 1e-5);  // halfway between its last two places
}

// A frame at the middle of two steps: a body that physics moves, its child
// that moves with it, and a turn across 180 degrees, all drawn halfway.
TEST_F(DrawnPlacesTest, BodiesChildrenAndTurnsAreDrawnBetweenTheirLastTwoPlaces) {
  Engine e;
  e.keepStepMotion(true);
  Json faller = {{"name", "Faller"},
                 {"components", {{{"type", "RigidBody"}}, {{"type", "CircleCollider"}, {"radius", 0.5}}}},
                 {"children", {{{"name", "Mark"}, {"position", {1, 0}}}}}};
  ASSERT_TRUE(Load(e, Scene({faller, Hooked("Turner", {{"rotation", 150}})})));
  ProbeHooks::OnHook = [](ProbeHooks& p, const std::string& hook) {
    if (hook == "physicsStep") p.object().setRotation(p.object().rotation() + 20);
  };
  e.runFrame(0.02);  // the body starts
  for (int i = 0; i < 5; ++i) e.runFrame(0.02);
  Object& body = *e.find("Faller");
  Object& mark = *e.find("Faller/Mark");
  Object& turner = *e.find("Turner");
  const float before = body.position().y;
  const float turnBefore = turner.rotation();
  e.runFrame(0.03);  // one step, then half the next one owed
  ASSERT_NEAR(e.stepFraction(), 0.5f, 1e-5);
  const float after = body.position().y;
  ASSERT_LT(after, before);  // it fell
  EXPECT_NEAR(body.drawnPosition().y, (before + after) / 2, 1e-5);
  EXPECT_NEAR(mark.drawnPosition().y, (before + after) / 2, 1e-5);
  EXPECT_NEAR(mark.drawnPosition().x, 1, 1e-5);
  // From 290 to 310 (or -70 to -50): halfway is 300, by the short way round.
  EXPECT_NEAR(engine::WrapDegrees(turner.drawnRotation() - (turnBefore + 10)), 0, 1e-3);
  EXPECT_NEAR(engine::WrapDegrees(turner.rotation() - (turnBefore + 20)), 0, 1e-3);
}

// A move made between steps (input, a frame hook) shows whole and at once;
// only what the last step moved is drawn part of the way.
TEST_F(DrawnPlacesTest, AMoveMadeBetweenStepsShowsAtOnce) {
  Engine e;
  e.keepStepMotion(true);
  ASSERT_TRUE(Load(e, Scene({Hooked("Mover")})));
  ProbeHooks::OnHook = [](ProbeHooks& p, const std::string& hook) {
    Object& o = p.object();
    if (hook == "physicsStep") o.setPosition(o.position() + Vec3(1, 0, 0));
    if (hook == "frame") o.setPosition(o.position() + Vec3(0, 10, 0));
  };
  e.runFrame(0.03);
  e.runFrame(0.02);  // two steps in all, half the next one owed
  ASSERT_NEAR(e.stepFraction(), 0.5f, 1e-5);
  Object& mover = *e.find("Mover");
  EXPECT_NEAR(mover.drawnPosition().y, mover.position().y, 1e-5);
  EXPECT_NEAR(mover.drawnPosition().x, mover.position().x - 0.5f, 1e-5);
}

// A jump inside a step or between steps, a spawn in a step and a scene load
// are drawn at the new place, never somewhere on the way to it.
TEST_F(DrawnPlacesTest, JumpsSpawnsAndSceneLoadsDoNotGlide) {
  Engine e;
  e.keepStepMotion(true);
  e.content().addTemplate("Shot", {{"name", "Shot"}, {"position", {-50, -50}}});
  ASSERT_TRUE(Load(e, Scene({Hooked("Mover")})));
  int steps = 0;
  engine::ObjectRef shot;
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    if (hook != "physicsStep") return;
    Object& o = p.object();
    if (++steps == 4) {
      o.jumpTo({100, 0, 0});  // then moves on one unit in the same step
      shot = e.spawn(e.content().findTemplate("Shot"), {5, 5, 0}, 0);
      shot.get()->setPosition({6, 5, 0});  // it flies in the step it was spawned in
    }
    o.setPosition(o.position() + Vec3(1, 0, 0));
  };
  Object& mover = *e.find("Mover");
  while (steps < 4) e.runFrame(0.03);
  EXPECT_GE(mover.drawnPosition().x, 100);
  EXPECT_LE(mover.drawnPosition().x, 101);
  ASSERT_TRUE(shot);
  EXPECT_GE(shot.get()->drawnPosition().x, 5);
  EXPECT_NEAR(shot.get()->drawnPosition().y, 5, 1e-5);

  // A jump made by a frame hook, after the step that moved it.
  do e.runFrame(0.03);
  while (e.stepFraction() == 0);
  mover.jumpTo({-20, 0, 0});
  EXPECT_EQ(mover.drawnPosition(), Vec3(-20, 0, 0));

  // A new scene: its objects stand where they are.
  ProbeHooks::OnHook = nullptr;
  ASSERT_TRUE(Load(e, Scene({Hooked("Mover", {{"position", {7, 7}}})})));
  EXPECT_EQ(e.find("Mover")->drawnPosition(), Vec3(7, 7, 0));
}

}  // namespace
}  // namespace probe
