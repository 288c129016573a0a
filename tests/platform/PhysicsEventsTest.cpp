// Trigger and contact events through the real engine and Box2D.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "PhysicsTestFixture.h"

namespace physicstest {
// The probe notes what its object hears: the kind of event, the path of the other object, the step
// and any contact points. Most nodes get one from Probe(), but StartsListening below adds one at
// run time by this very name.
TRICKSHOT_COMPONENT(PhysicsProbe);

namespace {

using engine::Vec3;

// Adds only a suite name to PhysicsScene. The tests mostly run a scene and compare story(), which
// folds a run of equal events into one entry, so a stay repeated over many steps reads as a single
// "stay". With an argument, story() and count() keep only the events from that object.
class PhysicsEvents : public PhysicsScene {};

TEST_F(PhysicsEvents, BallFallingThroughATriggerEntersStaysAndLeavesOnBothSides) {
  load({Node("Zone", {0, 0}, {Box({3, 1}, Trigger()), Probe()}),
        Node("Ball", {0, 2}, {Body(), Circle(0.2f), Probe()})});
  // The zone reaches down to -0.5, so a ball below -2 is well out of it.
  ASSERT_TRUE(runUntil([&] { return at("Ball").y < -2; }));
  e.runFrames(3);

  EXPECT_EQ(probe("Ball").story(), "enter Zone, stay Zone, leave Zone");
  EXPECT_EQ(probe("Zone").story(), "enter Ball, stay Ball, leave Ball");
  // Stay arrives every step between enter and leave, to both sides alike.
  for (const char* side : {"Ball", "Zone"}) {
    const auto& h = probe(side).heard;
    ASSERT_GE(h.size(), 3u);
    // Steps must follow one another without a gap or a repeat: enter in step n, the first stay in
    // n + 1, and leave in the step right after the last stay.
    for (size_t i = 1; i < h.size(); ++i) EXPECT_EQ(h[i].step, h[i - 1].step + 1) << side << " event " << i;
  }
  EXPECT_EQ(probe("Ball").count("stay"), probe("Zone").count("stay"));
  // The ball is in touch from y = 0.7 to -0.7 at some 5 to 7 m/s, which takes about eleven steps.
  EXPECT_GT(probe("Ball").count("stay"), 3);
  EXPECT_EQ(probe("Ball").count("contact"), 0) << "a trigger is no contact";
}

// A trigger switched on while something already rests inside it, for each
// kind of thing that can be inside: a sleeping dynamic body, a collider
// without a rigid body, a kinematic body.
TEST_F(PhysicsEvents, TriggerActivatedOverSomethingAlreadyInsideReportsEnterOnBothSides) {
  struct Case {
    const char* what;
    Json node;
  } cases[] = {
      {"resting ball", Node("Thing", {0, 0.2f}, {Body(), Circle(0.2f), Probe()})},
      {"static crate", Node("Thing", {0, 0.5f}, {Box({1, 1}), Probe()})},
      {"static trigger", Node("Thing", {0, 0.5f}, {Box({1, 1}, Trigger()), Probe()})},
      {"kinematic body", Node("Thing", {0, 0.5f}, {Body({{"kinematic", true}}), Box({1, 1}), Probe()})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Above the ground, so only the thing is inside it.
    Json zone = Node("Zone", {0, 1}, {Box({3, 1.6f}, Trigger()), Probe()});
    // Set before loading, so the zone has no chance to meet the thing before it is switched on.
    zone["active"] = false;
    // Box2D makes contacts only where at least one of the two bodies is dynamic. For the static
    // crate and the static trigger the overlap therefore has to be found by the engine itself.
    load({Node("Ground", {0, -0.5f}, {Box({10, 1})}), c.node, zone});
    e.runFrames(120);  // long enough for the ball to fall asleep
    if (std::string(c.what) == "resting ball") {
      // Makes sure the case is what it claims to be; a ball still awake would not show that
      // sleeping bodies are noticed.
      EXPECT_FALSE(rb("Thing").body()->IsAwake());
    }
    EXPECT_EQ(probe("Thing").story("Zone"), "");

    obj("Zone").setActive(true);
    e.runFrames(3);
    // Filtered by name, because the resting ball has also heard its contact with the ground.
    EXPECT_EQ(probe("Thing").story("Zone"), "enter Zone, stay Zone");
    EXPECT_EQ(probe("Zone").story(), "enter Thing, stay Thing");

    // Switched off again: the one that stays active hears the other leave.
    obj("Zone").setActive(false);
    e.runFrames(2);
    EXPECT_EQ(probe("Thing").story("Zone"), "enter Zone, stay Zone, leave Zone");
  }
}

TEST_F(PhysicsEvents, ObjectDestroyedOrDeactivatedInsideATriggerLeavesIt) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    load({Node("Zone", {0, 0}, {Box({2, 2}, Trigger()), Probe()}),
          Node("Ball", {0, 0}, {Body({{"gravityScale", 0}}), Circle(0.2f), Probe()})});
    e.runFrames(3);
    ASSERT_EQ(probe("Zone").count("enter", "Ball"), 1);
    // Taken before the ball is switched off, to show afterwards that its own count did not move.
    // The destroyed ball takes its probe with it, so that branch asks only the zone.
    int before = probe("Ball").count("leave");

    if (destroy) {
      obj("Ball").destroy();
      e.runFrame();  // freed at the end of this frame
      EXPECT_EQ(e.find("Ball"), nullptr);
    } else {
      obj("Ball").setActive(false);
      e.runFrame();
      EXPECT_EQ(probe("Ball").count("leave"), before) << "an inactive object hears nothing";
    }
    EXPECT_EQ(probe("Zone").count("leave", "Ball"), 1);
    e.runFrames(3);
    // Asked again after three more frames: the leave is sent once and not repeated.
    EXPECT_EQ(probe("Zone").count("leave", "Ball"), 1);
    EXPECT_EQ(probe("Zone").heard.back().kind, "leave") << "no stay after it left";
  }
}

TEST_F(PhysicsEvents, BallLandingOnABoxSeesTheNormalPointingAtItselfAndTheBoxTheOpposite) {
  // The ball lands off centre at x = 0.3, so the contact point can be told from the middle of the
  // box.
  load({Node("Box", {0, 0}, {Box({2, 1}), Probe()}), Node("Ball", {0.3f, 2}, {Body(), Circle(0.25f), Probe()})});
  e.runFrames(100);

  ASSERT_EQ(probe("Box").count("contact"), 1) << probe("Box").story();
  ASSERT_EQ(probe("Ball").count("contact"), 1) << probe("Ball").story();
  // These references point into the probes' lists, so no frame may run while they are in use, as a
  // new event could move the entries.
  const Heard& onBox = *probe("Box").first("contact");
  const Heard& onBall = *probe("Ball").first("contact");
  EXPECT_EQ(onBox.other, "Ball");
  EXPECT_EQ(onBall.other, "Box");
  EXPECT_EQ(onBox.step, onBall.step);
  // Without this the loop below would pass on an empty list without having checked a normal.
  ASSERT_FALSE(onBox.points.empty());
  ASSERT_EQ(onBall.points.size(), onBox.points.size());
  for (size_t i = 0; i < onBox.points.size(); ++i) {
    EXPECT_LT(onBox.points[i].normal.y, -0.99f) << "from the ball (above) toward the box";
    EXPECT_GT(onBall.points[i].normal.y, 0.99f) << "from the box (below) toward the ball";
    EXPECT_NEAR(onBox.points[i].point.x, 0.3f, 0.05f);
    EXPECT_NEAR(onBox.points[i].point.y, 0.5f, 0.05f);
  }
  EXPECT_NEAR(at("Ball").y, 0.75f, 0.02f) << "rests on the box";
}

TEST_F(PhysicsEvents, SideHitsGiveHorizontalNormalsTowardEachObject) {
  engine::Physics& p = e.physics();
  p.setGravity({0, 0});
  load({Node("Wall", {2, 0}, {Box({0.5f, 3}), Probe()}),
        Node("Ball", {0, 0}, {Body(), Circle(0.25f), Probe()})});
  rb("Ball").setVelocity({5, 0});
  // The ball has 1.5 to go before it touches the wall's face at 1.75; at 5 m/s that is 15 of the
  // 30 frames.
  e.runFrames(30);
  ASSERT_EQ(probe("Wall").count("contact"), 1);
  EXPECT_GT(probe("Wall").first("contact")->points.at(0).normal.x, 0.99f) << "ball on the left: +x toward the wall";
  EXPECT_LT(probe("Ball").first("contact")->points.at(0).normal.x, -0.99f);
}

TEST_F(PhysicsEvents, ContactNamesTheObjectOfTheOtherRigidBodyAndReachesTheBodysObject) {
  // The ball's shape sits on a child; its body and its probe on the parent.
  load({Node("Box", {0, 0}, {Box({2, 1}), Probe()}),
        Node("Ball", {0, 2}, {Body(), Probe()}, {Node("Shape", {0, 0}, {Circle(0.25f), Probe()})}),
        Node("Zone", {0, 1.2f}, {Box({2, 0.2f}, Trigger()), Probe()})});
  e.runFrames(100);
  EXPECT_EQ(probe("Box").count("contact", "Ball"), 1) << probe("Box").story();
  EXPECT_EQ(probe("Ball").count("contact", "Box"), 1) << "the body's object hears its child's contacts";
  EXPECT_EQ(probe("Ball/Shape").count("contact", "Box"), 1);
  // Triggers name the other collider, on the child.
  EXPECT_EQ(probe("Zone").count("enter", "Ball/Shape"), 1);
  EXPECT_EQ(probe("Ball").count("enter", "Zone"), 1);
  EXPECT_EQ(collider("Ball/Shape").attachedRigidBody(), &rb("Ball"));
}

TEST_F(PhysicsEvents, TwoContactsBeginningInOneStepAreBothDelivered) {
  // Both boxes have their tops at 0.5, and the plank cannot rotate, so it comes down level and
  // meets them in the same step.
  load({Node("Left", {-1.5f, 0}, {Box({1, 1}), Probe()}), Node("Right", {1.5f, 0}, {Box({1, 1}), Probe()}),
        Node("Plank", {0, 1.5f}, {Body({{"freezeRotation", true}}), Box({4, 0.2f}), Probe()})});
  e.runFrames(80);
  ASSERT_EQ(probe("Left").count("contact"), 1);
  ASSERT_EQ(probe("Right").count("contact"), 1);
  EXPECT_EQ(probe("Left").first("contact")->step, probe("Right").first("contact")->step);
  const auto& plank = probe("Plank");
  EXPECT_EQ(plank.count("contact", "Left"), 1);
  EXPECT_EQ(plank.count("contact", "Right"), 1);
  // Both entries have to be in the plank's list with the same step; a delivery that kept only the
  // last contact of a step would lose one.
  EXPECT_EQ(plank.heard.at(0).step, plank.heard.at(1).step);
}

TEST_F(PhysicsEvents, LayersThatDoNotCollideProduceNoEvents) {
  e.content().setLayers({"Default", "Bullet", "Aim"});
  // A layer's index is its place in the list above: Default 0, Bullet 1, Aim 2. The pair is given
  // as Aim, Bullet and asked for below as 1, 2, so its order does not matter.
  e.content().setIgnoredLayerPairs({{"Aim", "Bullet"}});
  e.physics().configureLayers();
  EXPECT_FALSE(e.physics().layersCollide(1, 2));
  EXPECT_TRUE(e.physics().layersCollide(1, 1));
  EXPECT_TRUE(e.physics().layersCollide(0, 2));

  Json rail = With(Node("Rail", {0, 0}, {Box({4, 0.5f}), Probe()}), {{"layer", "Aim"}});
  Json zone = With(Node("Zone", {0, -2}, {Box({4, 1}, Trigger()), Probe()}), {{"layer", "Aim"}});
  Json ball = With(Node("Ball", {0, 2}, {Body(), Circle(0.2f), Probe()}), {{"layer", "Bullet"}});
  // This node names no layer and so ends up on Default, which still meets Bullet.
  Json floor = Node("Floor", {0, -5}, {Box({4, 0.5f}), Probe()});
  load({rail, zone, ball, floor});
  ASSERT_TRUE(runUntil([&] { return probe("Floor").count("contact") > 0; }));

  EXPECT_EQ(probe("Rail").story(), "");
  EXPECT_EQ(probe("Zone").story(), "");
  EXPECT_EQ(probe("Ball").story(), "contact Floor") << "passes the Aim layer, lands on Default";

  // Moved onto a layer that meets the rail, it collides again.
  obj("Ball").setLayer(0);
  // The ball is lying on the floor by now, so it is put back above the rail to fall on it once
  // more.
  rb("Ball").setPosition({0, 2});
  ASSERT_TRUE(runUntil([&] { return probe("Rail").count("contact") > 0; }, 100));
}

TEST_F(PhysicsEvents, FastSmallBulletDoesNotPassThroughAThinWall) {
  struct Case {
    const char* wall;
    Json body;
  } cases[] = {{"static wall", Json()}, {"heavy dynamic wall", Body({{"mass", 1000}, {"gravityScale", 0}})}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wall);
    e.physics().setGravity({0, 0});
    std::vector<Json> wallComponents{Box({0.1f, 2}), Probe()};
    // The wall without a body of its own is static; the other one gets its body ahead of the box
    // and the probe.
    if (!c.body.is_null()) wallComponents.insert(wallComponents.begin(), c.body);
    load({Node("Wall", {1, 0}, wallComponents),
          Node("Bullet", {-1, 0}, {Body({{"continuous", true}, {"mass", 0.05f}}), Circle(0.02f), Probe()})});
    rb("Bullet").setVelocity({60, 0});  // 1.2 m per 0.02 s step, twelve walls' widths
    e.runFrames(10);
    // Checked only at the ends of steps, the bullet would go from -1 to 0.2 and then to 1.4, past
    // a wall that reaches from 0.95 to 1.05.
    EXPECT_LT(at("Bullet").x, 1.0f) << "the bullet stays on its side of the wall";
    EXPECT_EQ(probe("Wall").count("contact", "Bullet"), 1);
    EXPECT_LT(rb("Bullet").velocity().x, 1.0f);
  }
}

TEST_F(PhysicsEvents, FastBulletCrossingAThinTriggerWithinOneStepIsSeenPassing) {
  // At 60 m/s a step is 1.2 m: the bullet is never inside the 0.1 m zones at
  // the end of a step. Continuous bodies are swept through triggers, also
  // while they are inside a larger trigger all along (as a shot is inside the
  // camera's target).
  for (bool inField : {false, true}) {
    SCOPED_TRACE(inField ? "inside a larger trigger" : "in the open");
    e.physics().setGravity({0, 0});
    // The bullet's steps end at 1.1, 2.3 and 3.5, so Zone is crossed in the first step and Angled
    // in the third, and neither contains the bullet at the end of one.
    std::vector<Json> nodes{Node("Zone", {0.5f, 0}, {Box({0.1f, 2}, Trigger()), Probe()}),
                            Node("Angled", {2.9f, 0}, {Box({0.1f, 2}, Trigger()), Probe()}),
                            Node("Slow", {4.2f, 0}, {Box({0.1f, 2}, Trigger()), Probe()}),
                            Node("Bullet", {-0.1f, 0}, {Body({{"continuous", true}}), Circle(0.02f), Probe()})};
    if (inField) nodes.push_back(Node("Field", {2, 0}, {Box({8, 1}, Trigger())}));
    load(nodes);
    // Turned so that the sweep must respect the angle of the shape; along the bullet's path the
    // strip is still only about 0.12 wide.
    obj("Angled").setRotation(30);
    rb("Bullet").setVelocity({60, 0});
    e.runFrames(3);  // 3.5 m: through Zone and Angled
    // Now 0.04 per step, less than the width of Slow, so the bullet ends several steps inside it
    // and hears a stay there.
    rb("Bullet").setVelocity({2, 0});
    e.runFrames(60);  // then slowly through Slow
    EXPECT_EQ(probe("Zone").story("Bullet"), "enter Bullet, leave Bullet");
    EXPECT_EQ(probe("Angled").story("Bullet"), "enter Bullet, leave Bullet");
    std::string crossed;
    for (const char* zone : {"Zone", "Angled", "Slow"}) crossed += (crossed.empty() ? "" : ", ") + probe("Bullet").story(zone);
    EXPECT_EQ(crossed, "enter Zone, leave Zone, enter Angled, leave Angled, enter Slow, stay Slow, leave Slow");
    // In the field the bullet also hears the field's own events. In the open its whole story must
    // equal the joined parts, which proves the order of the zones too.
    if (!inField) {
      EXPECT_EQ(probe("Bullet").story(), crossed);
    }
    std::vector<int> steps;  // of the Zone's events from the bullet
    for (const Heard& h : probe("Zone").heard)
      if (h.other == "Bullet") steps.push_back(h.step);
    // Exactly an enter and a leave; the fatal check also guards the two indexes that follow.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], steps[1]) << "met and parted in one step";
  }
}

TEST_F(PhysicsEvents, AFastBodysColliderFarFromItsOriginIsSweptWhereItGoes) {
  // Only the tip, a metre beside the body's origin, crosses the strip, within one step.
  e.physics().setGravity({0, 0});
  // In the first step the tip rises from -0.1 to 1.1 and jumps the strip between 0.45 and 0.55.
  // The strip begins at x = 0.6, so a sweep along the body's origin at x = 0 would miss it.
  load({Node("Strip", {1, 0.5f}, {Box({0.8f, 0.1f}, Trigger()), Probe()}),
        Node("Bullet", {0, -0.1f}, {Body({{"continuous", true}})}, {Node("Tip", {1, 0}, {Box({0.2f, 0.04f}), Probe()})})});
  rb("Bullet").setVelocity({0, 60});
  e.runFrames(2);
  EXPECT_GT(at("Bullet").y, 1.0f);
  EXPECT_EQ(probe("Strip").story(), "enter Bullet/Tip, leave Bullet/Tip");
  EXPECT_EQ(probe("Bullet/Tip").story(), "enter Strip, leave Strip");
}

TEST_F(PhysicsEvents, ColliderSwitchedToTriggerLetsBodiesPassAndBackToSolidStopsThem) {
  load({Node("Floor", {0, 0}, {Box({4, 0.5f}), Probe()}), Node("Ball", {0, 1}, {Body(), Circle(0.25f), Probe()}),
        Node("Catch", {0, -4}, {Box({4, 0.5f}), Probe()})});
  e.runFrames(100);
  // The floor's top at 0.25 plus the radius. The ball lies still when the floor changes, so the
  // switch must also set a resting body moving again.
  ASSERT_NEAR(at("Ball").y, 0.5f, 0.02f);

  collider("Floor").setTrigger(true);
  ASSERT_TRUE(runUntil([&] { return at("Ball").y < -1; }, 100)) << "it falls through";
  EXPECT_EQ(probe("Floor").count("enter", "Ball"), 1) << "and passes the floor as a trigger";
  EXPECT_EQ(probe("Floor").count("leave", "Ball"), 1);

  // A trigger over the catch turns solid before the ball gets there.
  collider("Catch").setTrigger(true);
  // Two frames let the trigger state really take effect, while the ball is still on its way down.
  e.runFrames(2);
  collider("Catch").setTrigger(false);
  e.runFrames(100);
  EXPECT_NEAR(at("Ball").y, -4 + 0.5f, 0.02f) << "solid again, it stops the ball";
  EXPECT_EQ(probe("Catch").count("contact", "Ball"), 1);

  // Disabled, it lets the resting ball drop.
  collider("Catch").setEnabled(false);
  e.runFrames(20);
  // Twenty frames are a fall of about 0.8 from -3.5, enough to pass -4.
  EXPECT_LT(at("Ball").y, -4.0f);
}

TEST_F(PhysicsEvents, MovedStaticColliderIsHitWhereItWasMovedTo) {
  // A cart to one side and a child collider under a moved parent.
  load({Node("Cart", {6, 0}, {Box({1, 0.5f}), Probe()}), Node("Ball", {0, 2}, {Body(), Circle(0.25f), Probe()}),
        Node("Rig", {-6, 0}, {}, {Node("Pad", {0, 0}, {Box({1, 0.5f}), Probe()})}),
        Node("Ball2", {-3, 2}, {Body(), Circle(0.25f), Probe()})});
  // One frame runs first, so the colliders have been simulated at their old places before they are
  // moved.
  e.runFrame();
  obj("Cart").setPosition(Vec3{0, 0, 0});
  // Only the parent is moved. The pad must follow to (-3, -1), where its top at -0.75 plus the
  // radius gives the -0.5 checked below.
  obj("Rig").setPosition(Vec3{-3, -1, 0});
  e.runFrames(100);
  EXPECT_EQ(probe("Ball").count("contact", "Cart"), 1);
  EXPECT_NEAR(at("Ball").y, 0.5f, 0.02f);
  EXPECT_EQ(probe("Ball2").count("contact", "Rig/Pad"), 1);
  EXPECT_NEAR(at("Ball2").y, -0.5f, 0.02f);

  // Moving the cart away lets the sleeping ball fall.
  obj("Cart").setPosition(Vec3{6, 0, 0});
  e.runFrames(20);
  // The ball lay at 0.5 and would stay there if taking away its support did not wake it.
  EXPECT_LT(at("Ball").y, 0.0f);
}

TEST_F(PhysicsEvents, ColliderMovedByCodeThroughAStaticTriggerEntersAndLeaves) {
  // A cart with no rigid body, stepped along by code past an end marker.
  load({Node("Point A", {3, 0}, {Box({0.5f, 2}, Trigger()), Probe()}),
        Node("Cart", {0, 0}, {Box({1, 0.5f}, Trigger()), Probe()})});
  // The cart's half width of 0.5 and the marker's of 0.25 make them overlap from x = 2.25 to 3.75.
  // Steps of 0.1 therefore give many stays, and the last position, 5.9, is well clear.
  for (int i = 0; i < 60; ++i) {
    obj("Cart").setPosition(Vec3{i * 0.1f, 0, 0});
    e.runFrame();
  }
  EXPECT_EQ(probe("Cart").story(), "enter Point A, stay Point A, leave Point A");
  EXPECT_EQ(probe("Point A").story(), "enter Cart, stay Cart, leave Cart");

  // The same with a kinematic body moving by velocity.
  load({Node("Point A", {3, 0}, {Box({0.5f, 2}, Trigger()), Probe()}),
        Node("Cart", {0, 0}, {Body({{"kinematic", true}}), Box({1, 0.5f}), Probe()})});
  // 5 m/s is 0.1 per frame, the same pace as the loop above. Loading has replaced the objects and
  // their probes, so the story starts afresh.
  rb("Cart").setVelocity({5, 0});
  e.runFrames(60);
  EXPECT_EQ(probe("Cart").story(), "enter Point A, stay Point A, leave Point A");
}

TEST_F(PhysicsEvents, ExplosionAreaSwitchedOnOverItsOwnCrateDoesNotTriggerIt) {
  Json area = Node("Area", {0, 0}, {Circle(2, Trigger()), Probe()});
  area["active"] = false;
  // The neighbour begins at x = 1, inside the area's radius of 2 but clear of the crate's edge at
  // 0.5. The crate's only possible visitor is thus its own child, and the count below can do
  // without a name.
  load({Node("Crate", {0, 0}, {Box({1, 1}, Trigger()), Probe()}, {area}),
        Node("Neighbour", {1.5f, 0}, {Box({1, 1}, Trigger()), Probe()})});
  e.runFrame();
  obj("Crate/Area").setActive(true);
  e.runFrames(2);
  EXPECT_EQ(probe("Neighbour").count("enter", "Crate/Area"), 1);
  EXPECT_EQ(probe("Crate").count("enter"), 0) << probe("Crate").story();
}

// Handlers that change the world while events are being delivered.
class Mischief : public engine::Component {
 public:
  std::string mode;
  engine::TemplateRef spawn;
  engine::ObjectRef wake;
  static void Describe(engine::ClassBuilder<Mischief>& c) {
    c.setting("mode", &Mischief::mode).setting("spawn", &Mischief::spawn).setting("wake", &Mischief::wake);
  }
  void triggerEnter(engine::Collider& other) override { act(other.object()); }
  void contactBegin(const engine::Contact& c) override {
    // The contact carries a handle, which may be empty, so it is tested before use.
    if (engine::Object* o = c.other.get()) act(*o);
  }

 private:
  // The mode is applied first; spawning and waking follow whatever the mode is, each only if it
  // has been set. All of it runs while the step's events are still being delivered, possibly on
  // the very objects that have events waiting.
  void act(engine::Object& other) {
    if (mode == "destroy") other.destroy();
    if (mode == "disable")
      if (auto* c = object().component<engine::Collider>()) c->setEnabled(false);
    if (mode == "disableOther")
      if (auto* c = other.component<engine::Collider>()) c->setEnabled(false);
    if (mode == "trigger")
      if (auto* c = object().component<engine::Collider>()) c->setTrigger(!c->isTrigger);
    if (mode == "deactivate") other.setActive(false);
    // The limit is needed because a spark made above the zone can fall back into it, and its enter
    // calls this method again; without a limit each one would produce another.
    if (spawn && spawned_++ < 3) {
      engine::ObjectRef r = engine().spawn(spawn, object().position() + engine::Vec3{0, 1, 0}, 0);
      if (auto* b = r.component<engine::RigidBody>()) b->addImpulse({0, 1});
    }
    if (wake) wake.setActive(true);
  }
  int spawned_ = 0;
};
TRICKSHOT_COMPONENT(Mischief);

TEST_F(PhysicsEvents, HandlersMaySpawnDestroyActivateAndChangeCollidersWhileEventsAreDelivered) {
  e.content().addTemplate("Spark", Node("Spark", {0, 0}, {Body(), Circle(0.1f), Probe()}));
  for (const char* mode : {"destroy", "disable", "disableOther", "trigger", "deactivate"}) {
    SCOPED_TRACE(mode);
    Json hidden = Node("Hidden", {0, 0.3f}, {Box({1, 1}, Trigger()), Probe()});
    hidden["active"] = false;
    Json zoneMischief = {{"type", "Mischief"}, {"mode", mode}, {"spawn", "Spark"}, {"wake", "Hidden"}};
    Json floorMischief = {{"type", "Mischief"}, {"mode", mode}};
    // The two mischief makers cover both kinds of event: the zone acts on trigger enters and the
    // floor on contacts. Ball2 starts higher, so a second round of events comes after the first
    // handler has already changed the world.
    load({Node("Zone", {0, 1}, {Box({3, 0.4f}, Trigger()), zoneMischief, Probe()}),
          Node("Floor", {0, 0}, {Box({3, 0.4f}), floorMischief, Probe()}), hidden,
          Node("Ball", {0, 3}, {Body(), Circle(0.2f), Probe()}),
          Node("Ball2", {0.8f, 3.6f}, {Body(), Circle(0.2f), Probe()})});
    e.runFrames(120);
    EXPECT_GE(probe("Zone").count("enter"), 1);
    if (std::string(mode) != "destroy" && std::string(mode) != "deactivate") {  // else it may be gone again
      engine::Object* hidden = e.find("Hidden");
      ASSERT_NE(hidden, nullptr);
      EXPECT_TRUE(hidden->active());
    }
    EXPECT_FALSE(e.findAll<PhysicsProbe>().empty());
    // Every spawned spark got its push in the step that made it.
    for (engine::Object* o : e.allObjects())
      if (o->name() == "Spark") {
        // Sparks are made at the zone's height plus 1, so exactly 2 would mean one that never
        // moved.
        EXPECT_NE(o->position().y, 2.0f);
      }
  }
  // What the destroy handler was given is gone, and nothing was heard from it afterwards.
  load({Node("Floor", {0, 0}, {Box({3, 0.4f}), Json{{"type", "Mischief"}, {"mode", "destroy"}}, Probe()}),
        Node("Ball", {0, 2}, {Body(), Circle(0.2f)}), Node("Ball2", {0.5f, 3}, {Body(), Circle(0.2f)})});
  e.runFrames(120);
  EXPECT_EQ(e.find("Ball"), nullptr);
  EXPECT_EQ(e.find("Ball2"), nullptr);
  // Each ball was heard once, although the handler destroyed it during that same contact.
  EXPECT_EQ(probe("Floor").count("contact"), 2);
}

// Starts another object listening (gives it a probe) when something enters its own trigger.
class StartsListening : public engine::Component {
 public:
  engine::ObjectRef listener;
  static void Describe(engine::ClassBuilder<StartsListening>& c) { c.setting("listener", &StartsListening::listener); }
  // A second visitor finds the probe already there and adds none, so the listener's record stays
  // in one place. The component is added by name in the middle of delivery, which is the situation
  // the next test needs.
  void triggerEnter(engine::Collider&) override {
    if (engine::Object* o = listener.get(); o && !o->component<PhysicsProbe>()) o->addComponent("PhysicsProbe");
  }
};
TRICKSHOT_COMPONENT(StartsListening);

TEST_F(PhysicsEvents, AStayNoOneHeardWhenQueuedReachesAListenerAddedEarlierInTheSameStep) {
  // Pool and Rock overlap from the start, with no one listening to their stays.
  load({Node("Pool", {5, 0}, {Box({2, 2}, Trigger())}), Node("Rock", {5, 0}, {Box({0.5f, 0.5f})}),
        Node("Zone", {0, 0}, {Box({3, 1}, Trigger()), Json{{"type", "StartsListening"}, {"listener", "Rock"}}, Probe()}),
        Node("Ball", {0, 2}, {Body(), Circle(0.2f)})});
  ASSERT_TRUE(runUntil([&] { return probe("Zone").count("enter", "Ball") > 0; }));
  const int entered = probe("Zone").first("enter")->step;
  ASSERT_NE(obj("Rock").component<PhysicsProbe>(), nullptr);
  // Rock can only have this entry if listeners are looked up when an event is delivered. Had the
  // stay been dropped earlier for want of a listener, the first one would carry a later step.
  const Heard* stay = probe("Rock").first("stay");
  ASSERT_NE(stay, nullptr) << probe("Rock").story();
  EXPECT_EQ(stay->other, "Pool");
  EXPECT_EQ(stay->step, entered) << "the stay of the step in which it started to listen";
}

TEST_F(PhysicsEvents, AnObjectDeactivatedByAHandlerHearsNoMoreOfThatStep) {
  // The zone's collider is made first, so its side of the enter is delivered
  // first; its handler switches the ball off before the ball's side is due.
  load({Node("Zone", {0, 0}, {Box({3, 1}, Trigger()), Json{{"type", "Mischief"}, {"mode", "deactivate"}}, Probe()}),
        Node("Ball", {0, 2}, {Body(), Circle(0.2f), Probe()})});
  ASSERT_TRUE(runUntil([&] { return !obj("Ball").active(); }));
  e.runFrames(5);
  EXPECT_EQ(probe("Ball").story(), "");
  // The zone still gets its leave, because the side that stays active is told when the other is
  // switched off.
  EXPECT_EQ(probe("Zone").story(), "enter Ball, leave Ball");
}

TEST_F(PhysicsEvents, InactiveTriggerTakesNoPart) {
  load({Node("Zone", {0, 0}, {Box({3, 1}, Trigger()), Probe()}),
        Node("Ball", {0, 2}, {Body(), Circle(0.2f), Probe()})});
  // Switched off before the first frame, so no enter can have been sent while the zone was still
  // active.
  obj("Zone").setActive(false);
  ASSERT_TRUE(runUntil([&] { return at("Ball").y < -2; }));
  obj("Zone").setActive(true);
  e.runFrames(2);
  EXPECT_EQ(probe("Zone").story(), "");
  EXPECT_EQ(probe("Ball").story(), "");
}

TEST_F(PhysicsEvents, SceneUnloadSendsNoEvents) {
  load({Node("Zone", {0, 0}, {Box({3, 3}, Trigger()), Probe()}),
        Node("Ball", {0, 0}, {Body({{"gravityScale", 0}}), Circle(0.2f), Probe()})});
  e.runFrames(3);
  // Confirms that an overlap is under way; otherwise there would be no leave for the unload to
  // hold back.
  ASSERT_EQ(probe("Zone").count("enter", "Ball"), 1);
  // The probes disappear with their scene, but the static journal outlives them, so it can still
  // show an event sent while they were being torn down.
  size_t heard = PhysicsProbe::Journal.size();
  load({Node("Empty", {0, 0}, {})});
  EXPECT_EQ(PhysicsProbe::Journal.size(), heard) << PhysicsProbe::Journal.back();
  EXPECT_EQ(e.physics().bodyCount(), 0);
}

}  // namespace
}  // namespace physicstest
