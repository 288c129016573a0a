// Rigid bodies and colliders: movement, mass, forces, freezing, placement
// between objects and Box2D, and shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "platform/physics/ShapeBuilder.h"
#include "PhysicsTestFixture.h"

namespace physicstest {
namespace {

using engine::Vec3;

// Loads small JSON scenes into an engine, acts on bodies found by object path, runs frames and
// compares the outcome with values worked out by hand. The fixture ties one frame to one physics
// step of 0.02 s, so 50 frames are one simulated second; tests that change fixedDeltaTime count
// the steps or step the physics directly instead. A value read right after a call shows an effect
// that is immediate, one read after a frame shows what the step made of it. PhysicsLauncher acts
// from inside a step, and the convex pieces are checked on bare point lists without an engine.
class PhysicsBodies : public PhysicsScene {};

// Fires a template in its physics step, the way a gun does.
class PhysicsLauncher : public engine::Component {
 public:
  engine::TemplateRef shot;
  Vec2 impulse;
  engine::ObjectRef fired;
  Vec2 velocityAfterPush;
  // Only the two inputs are settings, under the keys the Gun's JSON uses; fired and
  // velocityAfterPush are results for the test to read.
  static void Describe(engine::ClassBuilder<PhysicsLauncher>& c) {
    c.setting("shot", &PhysicsLauncher::shot).setting("impulse", &PhysicsLauncher::impulse);
  }
  void physicsStep() override {
    // One shot only: a second would overwrite the velocity and the projectile the test looks at.
    if (fired) return;
    fired = engine().spawn(shot, object().position(), 0);
    if (auto* b = fired.component<engine::RigidBody>()) {
      b->addImpulse(impulse);
      // Read before this step moves anything, so it shows the impulse alone.
      velocityAfterPush = b->velocity();
    }
  }
};
TRICKSHOT_COMPONENT(PhysicsLauncher);

TEST_F(PhysicsBodies, SpawnedProjectileCanBePushedInTheSameStep) {
  e.physics().setGravity({0, 0});
  e.content().addTemplate("Shot", Node("Shot", {0, 0}, {Body({{"mass", 0.5f}}), Circle(0.05f)}));
  load({Node("Gun", {1, 2}, {Json{{"type", "PhysicsLauncher"}, {"shot", "Shot"}, {"impulse", {1, 0}}}})});
  e.runFrame();
  auto& gun = *obj("Gun").component<PhysicsLauncher>();
  ASSERT_TRUE(gun.fired);
  EXPECT_NEAR(gun.velocityAfterPush.x, 2.0f, 1e-5f) << "impulse / mass, at once";
  // Impulse 1 on mass 0.5 gives speed 2, and one step of 0.02 s carries the shot from 1 to 1.04.
  // Had its body joined a step late, it would still be at 1.
  EXPECT_NEAR(gun.fired.position().x, 1.0f + 2.0f * 0.02f, 1e-4f) << "and it moved in that same step";
  EXPECT_NEAR(gun.fired.position().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsBodies, MassImpulseAndForceFollowNewtonAndTheStepLength) {
  e.physics().setGravity({0, 0});
  load({Node("A", {0, 0}, {Body(), Box({1, 1})}), Node("B", {5, 0}, {Body({{"mass", 4}}), Circle(0.5f)})});
  rb("A").setMass(2);
  rb("A").addImpulse({3, 0});
  rb("B").addImpulse({3, 0});
  // No step has run yet: an impulse changes velocity at once, by 3 / 2 for A, whose mass was set
  // after loading, and by 3 / 4 for B.
  EXPECT_NEAR(rb("A").velocity().x, 1.5f, 1e-5f);
  EXPECT_NEAR(rb("B").velocity().x, 0.75f, 1e-5f);

  // A force lasts one step and is scaled by its length.
  for (float step : {0.02f, 0.002f}) {
    e.time().fixedDeltaTime = step;
    // B keeps the speed of the round before, so each round measures only its own gain.
    float before = rb("B").velocity().y;
    rb("B").addForce({0, 8});
    e.physics().step(step);
    EXPECT_NEAR(rb("B").velocity().y - before, 8 / 4.0f * step, 1e-5f) << step;
    e.physics().step(step);
    // With no gravity the speed must stay as it was: at 0.02 s the force adds 0.04 once, and one
    // that lingered would make it 0.08.
    EXPECT_NEAR(rb("B").velocity().y - before, 8 / 4.0f * step, 1e-5f) << "gone after its step";
  }
}

TEST_F(PhysicsBodies, EveryStepUsesTheCurrentStepLength) {
  // One simulated second of free fall, at normal speed and in slow motion.
  for (float step : {0.02f, 0.002f, 0.001f}) {
    SCOPED_TRACE(step);
    // Loaded anew for each step length, as the sums below assume a ball that starts at rest at the
    // origin.
    load({Node("Ball", {0, 0}, {Body({{"angularDamping", 0}}), Circle(0.1f)})});
    e.time().fixedDeltaTime = step;
    int stepsBefore = e.physicsStepsRun();
    int frames = 50;
    e.runFrames(frames);
    // Counted, not assumed: fitting 0.002 s or 0.001 s steps into 0.02 s frames can come out one
    // step off by rounding, so the expected values use the steps really run.
    int steps = e.physicsStepsRun() - stepsBefore;
    EXPECT_NEAR(steps * step, 1.0f, step + 1e-4f);
    float t = steps * step;
    // The speed after a given time does not depend on the step length, but the distance does: 50
    // steps of 0.02 s fall 9.81 * 0.0004 * 1275 = 5.003, where the exact curve gives 4.905. Hence
    // the discrete sum below.
    EXPECT_NEAR(rb("Ball").velocity().y, -9.81f * t, 5e-3f);
    // Semi-implicit Euler: y = -g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(at("Ball").y, -9.81f * step * step * steps * (steps + 1) / 2, 2e-3f);
  }
}

TEST_F(PhysicsBodies, FrozenBodyHoldsStillAndWhatHitsItBouncesOff) {
  load({Node("Crate", {0, 3}, {Body(), Box({1, 1})}),
        Node("Ball", {0, 5}, {Body(), Circle(0.25f, {{"bounciness", 0.5f}})})});
  rb("Crate").setFrozen(true);
  // Pushed after freezing, both at once and through a force, so either one getting through would
  // show in x or y.
  rb("Crate").addImpulse({10, 0});
  rb("Crate").addForce({0, 100});
  e.runFrames(100);
  EXPECT_NEAR(at("Crate").x, 0.0f, 1e-4f);
  EXPECT_NEAR(at("Crate").y, 3.0f, 1e-4f) << "no gravity, no push, no knock";
  EXPECT_NEAR(obj("Crate").rotation(), 0.0f, 1e-3f);
  // The crate's top is at 3.5 and the ball's radius 0.25. Two seconds leave time for the fall and
  // the dying bounces.
  EXPECT_NEAR(at("Ball").y, 3.75f, 0.05f) << "rests on the frozen crate";

  rb("Crate").setFrozen(false);
  e.runFrames(30);
  EXPECT_LT(at("Crate").y, 2.0f) << "falls once unfrozen";
}

TEST_F(PhysicsBodies, KinematicBodyMovesByItsVelocityAndIgnoresGravityAndHits) {
  load({Node("Lift", {0, 0}, {Body({{"kinematic", true}}), Box({2, 0.2f})}),
        Node("Floater", {5, 0}, {Body({{"gravityScale", 0}}), Circle(0.2f)})});
  rb("Lift").setVelocity({0, 1});
  e.runFrames(50);
  EXPECT_NEAR(at("Lift").y, 1.0f, 1e-3f);
  EXPECT_NEAR(at("Floater").y, 0.0f, 1e-5f) << "gravity scale 0";

  rb("Floater").setGravityScale(1);
  e.runFrames(10);
  // Ten steps of free fall drop it by 9.81 * 0.0004 * 55, about 0.22.
  EXPECT_LT(at("Floater").y, -0.1f);

  float top = at("Lift").y;
  rb("Lift").setKinematic(false);
  // The upward speed of 1 has to go: over ten steps it would add 0.2 and hide nearly all of the
  // 0.22 fall.
  rb("Lift").setVelocity({0, 0});
  e.runFrames(10);
  EXPECT_LT(at("Lift").y, top - 0.15f) << "dynamic again, it falls";
}

TEST_F(PhysicsBodies, PositionAndVelocityCanBeReadAndSet) {
  load({Node("Ball", {0, 0}, {Body({{"gravityScale", 0}}), Circle(0.2f)})});
  rb("Ball").setPosition({3, 4});
  EXPECT_EQ(rb("Ball").position(), (Vec2{3, 4}));
  EXPECT_EQ(at("Ball"), (Vec2{3, 4})) << "the object follows at once";
  rb("Ball").setVelocity({1, -2});
  rb("Ball").setAngularVelocity(90);
  e.runFrames(50);
  EXPECT_NEAR(at("Ball").x, 4.0f, 1e-3f);
  EXPECT_NEAR(at("Ball").y, 2.0f, 1e-3f);
  // Degrees in the engine, with the default angular damping of 0.05 per second.
  float w = 90, turned = 0;
  // Follows the solver's order: damp first, then turn by the damped speed. Each step divides by
  // 1.001, so after 50 steps 90 has become about 85.6 and the ball has turned about 87.7 degrees.
  for (int i = 0; i < 50; ++i) turned += 0.02f * (w /= 1 + 0.02f * 0.05f);
  EXPECT_NEAR(rb("Ball").angularVelocity(), w, 0.01f);
  EXPECT_NEAR(obj("Ball").rotation(), turned, 0.01f);
  // Code that moves the object moves the body.
  obj("Ball").setPosition(Vec3{-1, -1, 2});
  e.runFrame();
  // The body starts from the new place and keeps its velocity of 1 along x, which adds 0.02 in
  // this step.
  EXPECT_NEAR(rb("Ball").position().x, -1.0f + 0.02f, 1e-4f);
  EXPECT_EQ(obj("Ball").position().z, 2.0f) << "physics leaves z alone";
  // Garbage is refused rather than fed to Box2D.
  rb("Ball").setVelocity({NAN, 0});
  rb("Ball").addImpulse({INFINITY, 0});
  e.runFrame();
  EXPECT_TRUE(std::isfinite(rb("Ball").position().x));
}

// A body slid toward a place stops where it would rest against the first
// solid collider in the way (as pushed there by the solver); triggers and a
// free way do not stop it.
TEST_F(PhysicsBodies, TheFarthestFreePlaceRestsAgainstWhatIsInTheWay) {
  // Zone covers x from 1.25 to 1.75 and the wall's near face is at 2.75. Pusher runs 2 above Ball,
  // so the two never touch.
  load({Node("Ball", {0, 0}, {Body({{"gravityScale", 0}, {"freezeRotation", true}}), Circle(0.2f)}),
        Node("Pusher", {0, 2}, {Body({{"gravityScale", 0}, {"freezeRotation", true}}), Circle(0.2f)}),
        Node("Zone", {1.5f, 0}, {With(Box({0.5f, 8}), Trigger())}),
        Node("Wall", {3, 0}, {Box({0.5f, 8})})});
  e.runFrame();
  EXPECT_EQ(rb("Ball").farthestFreePlace({1, 0}), (Vec2{1, 0}));
  EXPECT_EQ(rb("Ball").farthestFreePlace({2, 0.5f}), (Vec2{2, 0.5f})) << "through the trigger";
  EXPECT_EQ(rb("Ball").farthestFreePlace({-7, 0}), (Vec2{-7, 0}));
  // Where the solver leaves a body pushed against the wall.
  for (int i = 0; i < 100; ++i) {
    // Set again every frame because the contact takes the speed away. At 0.06 a frame the wall is
    // reached after about 43 of the 100 frames.
    rb("Pusher").setVelocity({3, 0});
    e.runFrame();
  }
  rb("Pusher").setVelocity({0, 0});
  e.runFrames(20);
  // Measured, since the solver may leave a body slightly off the exact 2.55; the answer below must
  // match this to 1e-4, far closer than the 0.01 allowed here.
  const float resting = rb("Pusher").position().x;
  ASSERT_NEAR(resting, 2.75f - 0.2f, 0.01f);
  const Vec2 place = rb("Ball").farthestFreePlace({10, 0});
  EXPECT_NEAR(place.x, resting, 1e-4f);
  EXPECT_EQ(place.y, 0.0f);
  rb("Ball").setPosition(place);
  e.runFrames(20);
  EXPECT_NEAR(rb("Ball").position().x, place.x, 1e-5f) << "it stays there";
  EXPECT_NEAR(rb("Ball").farthestFreePlace({10, 0}).x, place.x, 1e-4f) << "from there, no farther";
}

TEST_F(PhysicsBodies, ColliderJoinsTheNearestRigidBodyAboveIt) {
  // Frame has no body of its own, so the search from Wheel has to pass through it to reach Cart.
  // The fixed rotation keeps the wheel straight below the cart.
  load({Node("Ground", {0, -0.5f}, {Box({10, 1})}),
        Node("Cart", {0, 3}, {Body({{"freezeRotation", true}})},
             {Node("Frame", {0, 0}, {}, {Node("Wheel", {0, -1}, {Circle(0.25f)})}),
              Node("Own", {2, 0}, {Body({{"gravityScale", 0}}), Box({0.5f, 0.5f})})}),
        Node("Post", {4, 0}, {Box({0.2f, 2})})});
  EXPECT_EQ(collider("Cart/Frame/Wheel").attachedRigidBody(), &rb("Cart"));
  EXPECT_EQ(collider("Cart/Own").attachedRigidBody(), &rb("Cart/Own")) << "its own body is the nearest";
  EXPECT_EQ(collider("Post").attachedRigidBody(), nullptr) << "static";
  e.runFrames(100);
  // The wheel hangs 1 below the cart's origin and lands on the ground.
  EXPECT_NEAR(at("Cart").y, 1.25f, 0.02f);
  EXPECT_NEAR(at("Cart/Frame/Wheel").y, 0.25f, 0.02f);
  EXPECT_NEAR(at("Cart/Own").y, 3.0f, 0.02f) << "a child with its own body is simulated apart";
}

TEST_F(PhysicsBodies, RigidBodyAddedLaterTakesOverTheCollidersBelowIt) {
  load({Node("Crate", {0, 2}, {Box({1, 1})}, {Node("Lid", {0, 0.6f}, {Box({1, 0.2f})})})});
  EXPECT_EQ(e.physics().bodyCount(), 2) << "two static colliders";
  auto& body = obj("Crate").add<engine::RigidBody>();
  EXPECT_EQ(collider("Crate").attachedRigidBody(), &body);
  EXPECT_EQ(collider("Crate/Lid").attachedRigidBody(), &body);
  // Both static bodies are gone and the one new body carries both shapes, without a frame in
  // between.
  EXPECT_EQ(e.physics().bodyCount(), 1);
  e.runFrames(10);
  EXPECT_LT(at("Crate").y, 1.9f);
  EXPECT_NEAR(at("Crate/Lid").y - at("Crate").y, 0.6f, 1e-4f);
}

TEST_F(PhysicsBodies, TriggersAddNoWeight) {
  // A crate with a large trigger beside it: were the trigger heavy, the
  // centre of mass would hang past the crate's edge and it would tip over.
  load({Node("Ground", {0, -0.5f}, {Box({20, 1})}),
        Node("Rocket", {0, 0.6f}, {Body({{"mass", 2}}), Box({1, 1})},
             {Node("Radius", {3, 0}, {Circle(2, Trigger())})})});
  // Weighed by area, the trigger (about 12.6 against the box's 1) would pull the centre of mass to
  // x = 2.8, while the box ends at 0.5.
  e.runFrames(150);
  EXPECT_NEAR(at("Rocket").y, 0.5f, 0.02f);
  EXPECT_NEAR(obj("Rocket").rotation(), 0.0f, 0.5f);
  // Turned solid, the same circle does carry weight.
  collider("Rocket/Radius").setTrigger(false);
  // Lifted first: the circle reaches 2 below the rocket's origin and would otherwise start deep in
  // the ground. From 2.6 it clears it by 0.6.
  rb("Rocket").setPosition({0, 2.6f});
  e.runFrames(150);
  EXPECT_GT(std::fabs(obj("Rocket").rotation()), 5.0f);
}

TEST_F(PhysicsBodies, ObjectsWithoutPhysicsComponentsHaveNoBodies) {
  std::vector<Json> plain;
  for (int i = 0; i < 50; ++i) plain.push_back(Node("Thing" + std::to_string(i), {float(i), 0}, {}));
  load(plain);
  EXPECT_EQ(e.physics().bodyCount(), 0);
  obj("Thing3").add<engine::CircleCollider>();
  EXPECT_EQ(e.physics().bodyCount(), 1);
  obj("Thing3").destroy();
  e.runFrame();
  EXPECT_EQ(e.physics().bodyCount(), 0);
}

TEST_F(PhysicsBodies, PolygonCollidersOfAnyShapeAreSolid) {
  // Concave (an L) and many-sided (a twelve-sided disc) outlines.
  Json l = {{"type", "PolygonCollider"}, {"points", {{-2, 0}, {2, 0}, {2, 0.5}, {-1.5, 0.5}, {-1.5, 3}, {-2, 3}}}};
  // Twelve corners are more than the eight a Box2D polygon holds by default, so this outline
  // cannot be a single shape.
  Json disc = {{"type", "PolygonCollider"}, {"points", Json::array()}};
  for (int i = 0; i < 12; ++i)
    disc["points"].push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
  load({Node("L", {0, 0}, {l}), Node("Disc", {6, 0}, {disc}), Node("Ball", {0, 2}, {Body(), Circle(0.25f)}),
        Node("Ball2", {6, 3}, {Body(), Circle(0.25f)})});
  e.runFrames(100);
  // The foot's top is at 0.5, plus the radius 0.25. Were the L filled out to its convex hull, the
  // surface at x = 0 would be near 1.93.
  EXPECT_NEAR(at("Ball").y, 0.75f, 0.02f) << "caught in the notch of the L";
  EXPECT_NEAR(at("Ball2").y, 1.25f, 0.05f) << "on top of the disc";
}

TEST_F(PhysicsBodies, ColliderOfSeveralPiecesBeginsOneContactAndOneOverlap) {
  // A block with a notch in its top is cut into triangles; the two halves of
  // its top lie in different ones, and a plank lands on both at once.
  Json notched = {{"type", "PolygonCollider"},
                  {"points", {{-2, 0}, {2, 0}, {2, 1}, {0.1, 1}, {0, 0.5}, {-0.1, 1}, {-2, 1}}}};
  // A twenty-sided disc is three fan pieces; a ball crossing it overlaps one,
  // two, then one of them.
  Json points = Json::array();
  for (int i = 0; i < 20; ++i) points.push_back({std::cos(i * 0.31416f), std::sin(i * 0.31416f)});
  Json disc = {{"type", "PolygonCollider"}, {"points", points}, {"isTrigger", true}};
  load({Node("Block", {0, 0}, {notched, Probe()}),
        Node("Plank", {0, 2}, {Body({{"freezeRotation", true}}), Box({3, 0.2f}), Probe()}),
        Node("Ghost", {6, 0}, {disc, Probe()}), Node("Ball", {6, 3}, {Body(), Circle(0.2f), Probe()})});
  // Guards the premise: with a single piece the event checks below would prove nothing.
  ASSERT_GT(collider("Block").fixtures().size(), 2u);
  // A fan piece of eight corners covers six triangles, and a twenty-sided outline has 18, hence
  // three.
  ASSERT_EQ(collider("Ghost").fixtures().size(), 3u);
  e.runFrames(100);
  EXPECT_NEAR(at("Plank").y, 1.1f, 0.02f);
  // Only repeated stays are folded in a story, so a second contact from the other half would be
  // listed here.
  EXPECT_EQ(probe("Block").story(), "contact Plank");
  EXPECT_EQ(probe("Ghost").story(), "enter Ball, stay Ball, leave Ball");
}

TEST(PhysicsShapes, ConvexPiecesCoverThePolygonWithBoxFriendlyPieces) {
  auto area = [](const std::vector<Vec2>& p) {
    // Shoelace sum: positive for counter-clockwise points, negative for clockwise ones, with the
    // last corner wrapping round to the first.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
  };
  std::vector<Vec2> disc;
  for (int i = 0; i < 20; ++i) disc.push_back({std::cos(i * 0.31416f), std::sin(i * 0.31416f)});
  // The area is what the pieces should add up to; 0 marks an outline that must give no pieces. The
  // clockwise square expects 1, not -1, so its winding has to be turned round.
  struct Case {
    const char* what;
    std::vector<Vec2> points;
    float area;
  } cases[] = {
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
      {"twenty-gon", disc, area(disc)},
      {"square with a doubled corner", {{0, 0}, {1, 0}, {1, 0.0001f}, {1, 1}, {0, 1}}, 1},
      {"a line", {{0, 0}, {1, 0}, {2, 0}}, 0},
      {"two points", {{0, 0}, {1, 1}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto pieces = engine::ConvexPieces(c.points);
    float total = 0;
    for (const auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), static_cast<size_t>(b2_maxPolygonVertices));
      EXPECT_GT(area(piece), 0) << "counter-clockwise";
      total += area(piece);
    }
    // A gap between pieces would make the sum too small, an overlap too large.
    EXPECT_NEAR(total, c.area, 1e-3f);
    if (c.area == 0) {
      EXPECT_TRUE(pieces.empty());
    }
  }
}

TEST_F(PhysicsBodies, ColliderWithoutAreaIsReportedAndLeftOut) {
  load({Node("Flat", {0, 0}, {Box({0, 1})}), Node("Ball", {0, 2}, {Body(), Circle(0.2f)})});
  EXPECT_TRUE(engine::Log::Contains("Flat: BoxCollider has no area and takes no part in physics"));
  e.runFrames(60);
  // The ball drops through the very spot where Flat stands, so a leftover shape there could stop
  // it.
  EXPECT_LT(at("Ball").y, 0.0f);
}

TEST_F(PhysicsBodies, ChangedShapeSettingsTakeEffectOnRefresh) {
  load({Node("Floor", {0, 0}, {Box({1, 1})}), Node("Ball", {0, 3}, {Body(), Circle(0.25f)})});
  auto& box = collider<engine::BoxCollider>("Floor");
  box.size = {1, 3};
  box.refresh();
  e.runFrames(100);
  // The taller box has its top at 1.5, so the ball rests at 1.75; on the old shape it would lie at
  // 0.75.
  EXPECT_NEAR(at("Ball").y, 1.75f, 0.02f);
}

}  // namespace
}  // namespace physicstest
