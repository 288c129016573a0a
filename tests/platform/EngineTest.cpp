// The engine's frame: the order of its steps, the lifecycle hooks, end-of-frame
// destruction, spawning, lookups, physics step counts and time settings.
#include <gtest/gtest.h>

#include "Probes.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Json;
using engine::Object;
using engine::ObjectRef;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Drives an Engine frame by frame and compares what happened with exact expectations. Objects made
// by Hooked report their lifecycle to the shared Events log as label:hook, and ProbeHooks::OnHook
// lets a test act from inside a hook, for example to destroy, spawn or activate something in
// mid-frame. Events::Clear sets where the compared stretch begins, so its place between frames
// matters. Other tests need no hooks: they look up objects and placements, or give frame lengths
// and time settings and compare step counts and clocks with worked-out values.
class EngineTest : public ProbeTest {};

// The name is taken by value because the coroutine reads it again after the wait, when a reference
// to the caller's temporary would be dangling. The part before co_await runs inside startRoutine,
// and the rest runs one frame later, after the frame hooks and before drawing.
engine::Routine RecordNextFrame(std::string who) {
  Events::Add(who + ":routine started");
  co_await engine::NextFrame{};
  Events::Add(who + ":routine");
}

TEST_F(EngineTest, FrameRunsStartPhysicsInputFrameRoutinesDrawThenDestroysAndSwitchesScene) {
  TempContent content;
  content.writeJson("scenes.json", Json{{"scenes", {"scenes/One.json", "scenes/Two.json"}}});
  content.writeJson("scenes/One.json", Scene({Hooked("A"), Hooked("Doomed")}));
  content.writeJson("scenes/Two.json", Scene({Hooked("Next")}));
  Engine e({.contentFolder = content.folder()});
  e.onInput = [] { Events::Add("input"); };
  e.onDraw = [] { Events::Add("draw"); };
  e.endOfFrameHooks.push_back([] { Events::Add("end"); });
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    if (p.label == "A" && hook == "start") p.startRoutine(RecordNextFrame("A"));
    // Both requests are made in the frame hook of the second frame, yet neither takes effect
    // there: Doomed still gets its own frame hook and the frame is still drawn.
    if (p.label == "A" && hook == "frame" && e.frameCount() == 2) {
      e.find("Doomed")->destroy();
      e.loadScene(1);
    }
  };
  ASSERT_TRUE(e.loadSceneNow(0));
  // Loading runs created at once, while start waits for the first frame.
  EXPECT_EQ(Events::List(), (Strings{"A:created", "Doomed:created"}));

  Events::Clear();
  e.runFrame(0.02);  // exactly one physics step
  // A's routine begins within A's start, so its entry comes before Doomed's start. All starts come
  // before the first physics step.
  EXPECT_EQ(Events::List(), (Strings{"A:start", "A:routine started", "Doomed:start", "A:physicsStep",
                                     "Doomed:physicsStep", "input", "A:frame", "Doomed:frame", "draw", "end"}));

  Events::Clear();
  e.runFrame(0.02);
  // After drawing, the requested destruction goes first, then the old scene with A in it, and then
  // the new scene is created. The end-of-frame hooks come last and already find the new scene in
  // place.
  EXPECT_EQ(Events::List(),
            (Strings{"A:physicsStep", "Doomed:physicsStep", "input", "A:frame", "Doomed:frame", "A:routine", "draw",
                     "Doomed:destroyed", "A:destroyed", "Next:created", "end"}));
  EXPECT_EQ(e.activeSceneIndex(), 1);

  Events::Clear();
  e.runFrame(0.02);
  // Next starts in the first full frame after the switch, and nothing of the old scene is heard
  // again.
  EXPECT_EQ(Events::List(), (Strings{"Next:start", "Next:physicsStep", "input", "Next:frame", "draw", "end"}));
}

TEST_F(EngineTest, CreatedRunsWhenAnObjectFirstBecomesActiveAndStartOnTheNextFrame) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({
                          Hooked("Awake", {{"components", {{{"type", "ProbeHooks"}}, {{"type", "ProbeSettings"}, {"count", 7}}}}}),
                          Hooked("Sleeper", {{"active", false}, {"children", {Hooked("Kid")}}}),
                      })));
  // Settings are filled before created runs; nothing inactive is created.
  EXPECT_EQ(Events::List(), (Strings{"Awake:created"}));
  EXPECT_EQ(e.find("Awake")->component<ProbeSettings>()->countAtCreated, 7);

  e.runFrame();
  EXPECT_TRUE(Events::Of("Sleeper").empty());
  EXPECT_TRUE(Events::Of("Kid").empty());

  // Activated from a frame hook: created at once, start on the next frame.
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    // One frame has run already, so this is the next runFrame, in which Awake has long been
    // started.
    if (p.label == "Awake" && hook == "frame" && e.frameCount() == 2) {
      e.find("Sleeper")->setActive(true);
      Events::Add("activated");
    }
  };
  Events::Clear();
  e.runFrame();
  // "activated" comes last because setActive returns only after created has run on the object and
  // on its child. Neither gets a frame hook yet, as they have not started.
  EXPECT_EQ(Events::Seen(), (Strings{"Awake:frame", "Sleeper:created", "Kid:created", "activated"}));
  Events::Clear();
  e.runFrame();
  // Seen lists no physics steps, although the engine's default frame and step lengths put one into
  // this frame. List, used above, does show them.
  EXPECT_EQ(Events::Seen(), (Strings{"Sleeper:start", "Kid:start", "Awake:frame", "Sleeper:frame", "Kid:frame"}));

  // Off and on again: no second created or start, and no hooks while off.
  e.find("Sleeper")->setActive(false);
  Events::Clear();
  e.runFrames(3);
  EXPECT_TRUE(Events::Of("Sleeper").empty());
  EXPECT_TRUE(Events::Of("Kid").empty());
  e.find("Sleeper")->setActive(true);
  e.runFrame();
  // A single frame entry shows that switching back on resumes the hooks without a second created
  // or start.
  EXPECT_EQ(Events::Of("Kid"), (Strings{"frame"}));
}

TEST_F(EngineTest, ObjectActiveOnlyUnderAnInactiveParentWaitsForItsParent) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Parent"}, {"active", false}, {"children", {Hooked("Child")}}}})));
  Object* child = e.find("Parent/Child");
  ASSERT_NE(child, nullptr);
  // activeSelf is the object's own flag; active also needs every parent to be on.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->active());
  e.runFrames(2);
  EXPECT_TRUE(Events::List().empty());
  // Re-parenting to the top makes it active: created at once, started next frame.
  child->setParent(nullptr);
  EXPECT_EQ(Events::List(), (Strings{"Child:created"}));
  e.runFrame();
  EXPECT_EQ(Events::Seen(), (Strings{"Child:created", "Child:start", "Child:frame"}));
}

TEST_F(EngineTest, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartedNextFrame) {
  Engine e;
  Object& o = e.createObject("Late");
  // created runs inside add, before the reference is returned, so whatever the caller sets on
  // hooks afterwards comes too late for it.
  auto& hooks = o.add<ProbeHooks>();
  EXPECT_EQ(Events::List(), (Strings{"Late:created"}));
  EXPECT_EQ(o.component<ProbeHooks>(), &hooks);
  e.runFrame();
  EXPECT_EQ(Events::Seen(), (Strings{"Late:created", "Late:start", "Late:frame"}));
}

TEST_F(EngineTest, DestroyedObjectStaysReadableUntilTheEndOfTheFrame) {
  Engine e;
  // Hooks run in scene order, so Killer acts first and Witness looks at the victim later in the
  // same frame.
  ASSERT_TRUE(Load(e, Scene({Hooked("Killer"), Hooked("Victim", {{"position", {2, 3}}, {"children", {Hooked("Part")}}}),
                             Hooked("Witness")})));
  ObjectRef victim = e.find("Victim")->ref();
  ObjectRef part = e.find("Victim/Part")->ref();
  // A handle to the component, not to the object. It too has to turn empty when the object goes.
  auto victimHooks = e.find("Victim")->get<ProbeHooks>();
  e.runFrame();  // everything starts

  Strings seen;
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    if (hook != "frame") return;
    if (p.label == "Killer") {
      victim.destroy();
      victim.destroy();  // a second request changes nothing
    }
    if (p.label == "Witness") {
      // Later in the same frame the object is still there, as it was.
      Object* v = victim.get();
      ASSERT_NE(v, nullptr);
      EXPECT_TRUE(v->destroyRequested());
      EXPECT_EQ(v->name(), "Victim");
      EXPECT_EQ(victim.position(), Vec3(2, 3, 0));
      EXPECT_TRUE(part);
      EXPECT_EQ(e.find("Victim/Part"), part.get());
      // Recorded so that the test can tell that the checks above were reached. Without it, a
      // Witness hook that did not run would go unnoticed.
      seen.push_back("witness ran");
    }
  };
  e.onDraw = [&] { seen.push_back(victim ? "drawn with victim" : "drawn without victim"); };
  e.runFrame();
  EXPECT_EQ(seen, (Strings{"witness ran", "drawn with victim"}));
  // Two requests still give one destroyed hook, and the child goes together with its parent.
  EXPECT_EQ(Events::Count("Victim:destroyed"), 1);
  EXPECT_EQ(Events::Count("Part:destroyed"), 1);

  // After the frame: every handle to it and below it is empty.
  EXPECT_FALSE(victim);
  EXPECT_EQ(victim.get(), nullptr);
  EXPECT_FALSE(part);
  EXPECT_FALSE(victimHooks);
  EXPECT_EQ(victimHooks.get(), nullptr);
  EXPECT_EQ(e.find("Victim"), nullptr);
  // Killer and Witness remain.
  EXPECT_EQ(e.allObjects().size(), 2u);
}

TEST_F(EngineTest, SpawnPlacesATemplateAtAPositionAndRotationAsANewTopLevelObject) {
  Engine e;
  // The template's own position differs from the one given to spawn, so the test can tell which of
  // them wins.
  e.content().addTemplate("Gun", {{"name", "Gun"},
                                  {"position", {9, 9}},
                                  {"components", {{{"type", "ProbeHooks"}}, {{"type", "ProbeSettings"}, {"count", 3}}}},
                                  {"children", {{{"name", "Muzzle"}, {"position", {1, 0}}}}}});
  ASSERT_TRUE(Load(e, Scene({Hooked("Holder")})));
  e.runFrame();
  Events::Clear();

  ObjectRef gun;
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    // The empty handle limits this to a single spawn, as gun is set from then on.
    if (p.label == "Holder" && hook == "frame" && !gun) {
      gun = e.spawn(e.content().findTemplate("Gun"), {3, 4, 1}, 90);
      Events::Add("spawned");
    }
  };
  e.runFrame();
  ASSERT_TRUE(gun);
  // Created (with its settings) before spawn returned; started on the next frame.
  EXPECT_EQ(Events::Seen(), (Strings{"Holder:frame", "Gun:created", "spawned"}));
  // The count read in created is already the template's 3, so settings are filled in first.
  EXPECT_EQ(gun.component<ProbeSettings>()->countAtCreated, 3);
  e.runFrame();
  EXPECT_EQ(Events::Of("Gun"), (Strings{"created", "start", "frame"}));

  Object* g = gun.get();
  EXPECT_EQ(g->parent(), nullptr);
  EXPECT_EQ(e.find("Gun"), g);
  EXPECT_EQ(g->position(), Vec3(3, 4, 1));  // the spawn position wins over the template's own
  EXPECT_FLOAT_EQ(g->rotation(), 90);
  Object* muzzle = e.find("Gun/Muzzle");
  ASSERT_NE(muzzle, nullptr);
  // The muzzle sits at (1, 0) on the gun. Turned by 90 degrees that is (0, 1), and with the gun at
  // (3, 4) it comes to (3, 5).
  EXPECT_NEAR(muzzle->position().x, 3, 1e-5);
  EXPECT_NEAR(muzzle->position().y, 5, 1e-5);
  EXPECT_NEAR(g->right().x, 0, 1e-6);
  EXPECT_NEAR(g->right().y, 1, 1e-6);

  // Two spawns are two objects; an empty template spawns nothing.
  ObjectRef second = e.spawn(e.content().findTemplate("Gun"), {}, 0);
  EXPECT_TRUE(second);
  EXPECT_FALSE(second == gun);
  // A name that is not known gives an empty template, and spawning it gives an empty handle
  // instead of an error.
  EXPECT_FALSE(e.spawn(e.content().findTemplate("NoSuchTemplate"), {}, 0));
  EXPECT_FALSE(e.spawn({}, {}, 0));
}

TEST_F(EngineTest, SpawnOfABrokenTemplateLogsAndReturnsAnEmptyHandle) {
  Engine e;
  e.content().addTemplate("Broken", {{"name", "Broken"}, {"components", {{{"type", "ProbeNoSuchClass"}}}}});
  // Compared after the spawn, so that an object left half built would show.
  size_t before = e.allObjects().size();
  EXPECT_FALSE(e.spawn(e.content().findTemplate("Broken"), {}, 0));
  EXPECT_EQ(e.allObjects().size(), before);
  bool logged = false;
  // Both texts must stand in the same line, so that the message tells which template failed and
  // which class it asked for.
  for (const auto& l : engine::Log::Lines())
    logged = logged || (l.find("templates/Broken.json") != std::string::npos && l.find("ProbeNoSuchClass") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(EngineTest, FindAllSeesComponentsOnActiveObjectsOnly) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({
                          Hooked("On"),
                          Hooked("Off", {{"active", false}}),
                          {{"name", "OffParent"}, {"active", false}, {"children", {Hooked("OnChild")}}},
                          {{"name", "OnParent"}, {"children", {Hooked("OnChildOfOn")}}},
                      })));
  auto names = [&] {
    Strings out;
    for (auto* h : e.findAll<ProbeHooks>()) out.push_back(h->object().name());
    return out;
  };
  // OnChild's own flag is on, but its parent is off, so it is left out.
  EXPECT_EQ(names(), (Strings{"On", "OnChildOfOn"}));
  EXPECT_EQ(e.findFirst<ProbeHooks>()->object().name(), "On");
  e.find("OffParent")->setActive(true);
  e.find("On")->setActive(false);
  // The order is that of the scene and not of activation: OnChild was switched on last and still
  // comes first, because OffParent stands before OnParent.
  EXPECT_EQ(names(), (Strings{"OnChild", "OnChildOfOn"}));
  EXPECT_EQ(e.findFirst<ProbeSettings>(), nullptr);
}

TEST_F(EngineTest, FindFollowsPathsFromTheSceneRoot) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Canvas"}, {"children", {{{"name", "Panel"}, {"children", {{{"name", "Fire"}}}}}}}},
                             {{"name", "Fire"}}})));
  EXPECT_EQ(e.find("Canvas/Panel/Fire")->path(), "Canvas/Panel/Fire");
  EXPECT_EQ(e.find("Fire")->parent(), nullptr);
  // A path has to name every level from a root down, with no empty part. "Canvas/Fire" fails
  // although there is a Fire below Panel and another at the top.
  for (const char* bad : {"", "Panel", "Canvas/Fire", "Canvas/", "/Canvas", "Canvas//Panel", "Canvas/Panel/Fire/X"})
    EXPECT_EQ(e.find(bad), nullptr) << bad;
}

TEST_F(EngineTest, ObjectMadeTopLevelStaysInTheSceneAndGoesWithIt) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Fence"}, {"position", {5, 0}}, {"children", {Hooked("Effect", {{"position", {1, 2}}})}}}})));
  Object* effect = e.find("Fence/Effect");
  ASSERT_NE(effect, nullptr);
  effect->setParent(nullptr);
  // The fence at (5, 0) plus the local (1, 2) gives (6, 2), which becomes the effect's own
  // position.
  EXPECT_EQ(effect->position(), Vec3(6, 2, 0));  // keeps its world placement
  EXPECT_EQ(e.find("Effect"), effect);
  EXPECT_EQ(e.roots().size(), 2u);
  e.find("Fence")->destroy();
  e.runFrame();
  ASSERT_EQ(e.find("Effect"), effect);  // no longer below the fence
  // One created and one start: the change of parent did not begin the lifecycle anew.
  EXPECT_EQ(Events::Of("Effect"), (Strings{"created", "start", "frame"}));

  // A scene change takes it away with everything else.
  ObjectRef ref = effect->ref();
  ASSERT_TRUE(Load(e, Scene({{{"name", "Other"}}})));
  EXPECT_FALSE(ref);
  EXPECT_EQ(Events::Count("Effect:destroyed"), 1);
}

TEST_F(EngineTest, ReparentingUnderItsOwnDescendantIsRefused) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "A"}, {"children", {{{"name", "B"}, {"children", {{{"name", "C"}}}}}}}}})));
  Object* a = e.find("A");
  // Either call would make a loop of parents that no root leads to. Both leave the tree as it was.
  a->setParent(e.find("A/B/C"));
  a->setParent(a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(e.find("A/B/C")->path(), "A/B/C");
  e.find("A/B/C")->setParent(a);  // moving up is fine
  EXPECT_EQ(e.find("A/C")->parent(), a);
}

// ---------------------------------------------------------------- time

struct StepCase {
  int frameRate;
  float timeScale;
  float stepLength;
  // Scaled time in one real second over the step length: 0.03 / 0.001 = 30 and 0.6 / 0.002 = 300.
  // The frame rate has no part in it, which is why equal settings appear at both 60 and 120
  // frames.
  int stepsPerSecond;
};

class PhysicsStepCount : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepCount, FollowsScaledTimeOverTheStepLength) {
  const StepCase c = GetParam();
  Engine e;
  e.time().targetFrameRate = c.frameRate;
  e.time().timeScale = c.timeScale;
  e.time().fixedDeltaTime = c.stepLength;
  // The total is checked after every second for ten seconds, so that a small rounding loss per
  // frame would add up to a missing or extra step.
  for (int second = 1; second <= 10; ++second) {
    e.runFrames(c.frameRate);
    EXPECT_EQ(e.physicsStepsRun(), c.stepsPerSecond * second) << "after " << second << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, PhysicsStepCount,
                         ::testing::Values(StepCase{60, 1.0f, 0.02f, 50}, StepCase{60, 0.03f, 0.001f, 30},
                                           StepCase{60, 0.0f, 0.02f, 0}, StepCase{120, 1.0f, 0.02f, 50},
                                           StepCase{120, 0.03f, 0.001f, 30}, StepCase{60, 0.6f, 0.002f, 300},
                                           StepCase{30, 0.5f, 0.02f, 25}),
                         [](const auto& info) {
                           const StepCase& c = info.param;
                           // Test names may hold only letters, digits and underscores, so
                           // fractions are written as whole numbers: scale 0.5 becomes 500permille
                           // and a step of 0.02 s becomes 20000us.
                           return std::to_string(c.frameRate) + "fps_scale" +
                                  std::to_string(static_cast<int>(c.timeScale * 1000)) + "permille_step" +
                                  std::to_string(static_cast<int>(c.stepLength * 1e6f + 0.5f)) + "us";
                         });

TEST_F(EngineTest, NoPhysicsStepRunsAtTimeScaleZeroWhateverTheStepLength) {
  Engine e;
  e.runFrame(0.03);  // leaves 0.01 s of scaled time owed to physics
  int before = e.physicsStepsRun();
  e.time().timeScale = 0;
  e.time().fixedDeltaTime = 0.001f;  // a slow-motion zone writes its step length while paused
  // The 0.01 s still owed would make ten steps of the new length, yet none may run while time
  // stands still.
  e.runFrames(120);
  EXPECT_EQ(e.physicsStepsRun(), before);
  e.time().timeScale = 1;
  e.runFrame(0.001);
  // 0.01 s owed plus 0.001 s from this frame, in steps of 0.001 s, makes 11.
  EXPECT_EQ(e.physicsStepsRun(), before + 11);  // the owed time is simulated once time runs again
}

TEST_F(EngineTest, PhysicsStepHooksRunOncePerStepInTheStepsOfTheFrame) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({Hooked("Body")})));
  e.time().fixedDeltaTime = 0.005f;
  e.runFrame(0.02);
  EXPECT_EQ(Events::Count("Body:physicsStep"), 4);
  EXPECT_EQ(e.physicsStepsRun(), 4);
  // Four steps of 0.005 s; the physics clock advances by step lengths.
  EXPECT_NEAR(e.time().physicsTime, 0.02, 1e-6);
}

TEST_F(EngineTest, AComponentSwitchedOnByAPhysicsStepHookStepsFromTheNextStepOfTheSameFrame) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({Hooked("Switch"), Hooked("Late")})));
  e.runFrame(0.02);  // both start
  // Late has already started, so once it is switched on again it can step without waiting for a
  // new frame.
  e.find("Late")->setActive(false);
  Events::Clear();
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    // The probe logs its event before calling OnHook, so the count is already 1 in the first step.
    if (p.label == "Switch" && hook == "physicsStep" && Events::Count("Switch:physicsStep") == 1)
      e.find("Late")->setActive(true);
  };
  e.runFrame(0.06);  // three steps: Late misses only the first
  EXPECT_EQ(Events::Count("Switch:physicsStep"), 3);
  // Late comes after Switch in the scene but still does not join the step in which it was switched
  // on.
  EXPECT_EQ(Events::Count("Late:physicsStep"), 2);
  EXPECT_EQ(Events::Count("Late:frame"), 1);
}

TEST_F(EngineTest, ActiveFlagsAndWorldPlacementsFollowEveryChangeAbove) {
  Engine e;
  ASSERT_TRUE(Load(e, Scene({{{"name", "Top"},
                              {"position", {10, 0}},
                              {"children", {{{"name", "Mid"}, {"position", {1, 0}}, {"children", {{{"name", "Leaf"}, {"position", {1, 0}}}}}}}}},
                             {{"name", "Off"}, {"active", false}, {"position", {0, 5}}}})));
  Object* top = e.find("Top");
  Object* mid = e.find("Top/Mid");
  Object* leaf = e.find("Top/Mid/Leaf");
  // Compares x and y and leaves z out.
  auto near = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
  EXPECT_TRUE(near(leaf->position(), {12, 0, 0}));  // read once, so later reads could go stale

  top->setLocalRotation(90);
  // Leaf lies 2 units along Top's x axis. A turn of 90 degrees points that axis up, so it moves
  // from (12, 0) to (10, 2).
  EXPECT_TRUE(near(leaf->position(), {10, 2, 0}));
  EXPECT_FLOAT_EQ(leaf->rotation(), 90);
  mid->setLocalPosition({2, 0, 0});
  // Mid is now 2 units out and Leaf 1 more, so Leaf is 3 above Top.
  EXPECT_TRUE(near(leaf->position(), {10, 3, 0}));

  top->setActive(false);
  EXPECT_FALSE(leaf->active());
  top->setActive(true);
  // Top is on again, so Leaf is now held off by Mid alone.
  mid->setActive(false);
  EXPECT_TRUE(top->active());
  EXPECT_FALSE(leaf->active());
  mid->setActive(true);
  EXPECT_TRUE(leaf->active());

  leaf->setParent(e.find("Off"));  // keeps its world place, takes the new parent's activity
  EXPECT_FALSE(leaf->active());
  EXPECT_TRUE(near(leaf->position(), {10, 3, 0}));
  e.find("Off")->setLocalPosition({0, 6, 0});
  // Off moved up by one, from y 5 to 6, and takes Leaf from (10, 3) to (10, 4).
  EXPECT_TRUE(near(leaf->position(), {10, 4, 0}));
  e.find("Off")->setActive(true);
  EXPECT_TRUE(leaf->active());
}

TEST_F(EngineTest, ALongStallIsCappedToAThirdOfASecond) {
  Engine e;
  e.runFrame(5.0);
  EXPECT_EQ(e.physicsStepsRun(), 16);  // 1/3 s of 0.02 s steps
  EXPECT_NEAR(e.time().unscaledDeltaTime, 1.0 / 3.0, 1e-6);
  // The clock gets the whole capped time, not just the part simulated: 16 steps cover 0.32 s and
  // the rest stays owed to physics.
  EXPECT_NEAR(e.time().time, 1.0 / 3.0, 1e-9);
}

TEST_F(EngineTest, FrameTimesFollowTheTimeScale) {
  Engine e;
  e.time().timeScale = 0.5f;
  e.runFrames(60);
  EXPECT_NEAR(e.time().deltaTime, 0.5 / 60, 1e-7);
  EXPECT_NEAR(e.time().unscaledDeltaTime, 1.0 / 60, 1e-7);
  EXPECT_NEAR(e.time().time, 0.5, 1e-9);
  EXPECT_NEAR(e.time().unscaledTime, 1.0, 1e-9);
  e.time().timeScale = 0;
  e.runFrames(60);
  // Exactly zero, not merely close. Below, the scaled clock stands still while the unscaled one
  // runs on.
  EXPECT_EQ(e.time().deltaTime, 0.0f);
  EXPECT_NEAR(e.time().time, 0.5, 1e-9);
  EXPECT_NEAR(e.time().unscaledTime, 2.0, 1e-9);
}

TEST_F(EngineTest, ASceneLoadChangesNoTimeSetting) {
  TempContent content;
  content.writeJson("scenes.json", Json{{"scenes", {"scenes/One.json", "scenes/Two.json"}}});
  content.writeJson("scenes/One.json", Scene({Hooked("A")}));
  content.writeJson("scenes/Two.json", Scene({Hooked("B")}));
  Engine e({.contentFolder = content.folder()});
  ASSERT_TRUE(e.loadSceneNow(0));
  // All three settings differ from the engine's defaults, and the ten frames bring both clocks
  // above zero, so a reset of any of them by a load would show.
  e.time().timeScale = 0.03f;
  e.time().fixedDeltaTime = 0.001f;
  e.time().targetFrameRate = 120;
  e.runFrames(10);
  const double scaled = e.time().time, unscaled = e.time().unscaledTime;
  auto unchanged = [&](const char* how) {
    EXPECT_FLOAT_EQ(e.time().timeScale, 0.03f) << how;
    EXPECT_FLOAT_EQ(e.time().fixedDeltaTime, 0.001f) << how;
    EXPECT_EQ(e.time().targetFrameRate, 120) << how;
    // At least, not equal, because the load through loadScene needs a frame to run, which moves
    // the clocks on.
    EXPECT_GE(e.time().time, scaled) << how;
    EXPECT_GE(e.time().unscaledTime, unscaled) << how;
  };
  ASSERT_TRUE(e.loadSceneNow(1));
  unchanged("loadSceneNow");
  // This load is a request carried out at the end of the next frame, unlike the other two, which
  // are done when the call returns.
  e.loadScene(0);
  e.runFrame();
  EXPECT_EQ(e.activeSceneIndex(), 0);
  unchanged("loadScene at the end of a frame");
  ASSERT_TRUE(Load(e, Scene({Hooked("C")})));
  unchanged("loadSceneJson");
}

TEST_F(EngineTest, RandomIsInTheClosedRangeAndTheSameForTheSameSeed) {
  Engine a, b;
  for (int i = 0; i < 1000; ++i) {
    float x = a.random(-2, 3);
    EXPECT_GE(x, -2);
    EXPECT_LE(x, 3);
    // Neither engine is given a seed, so both start from the same one. Their draws alternate and
    // still agree, so each engine keeps its own sequence.
    EXPECT_EQ(x, b.random(-2, 3));
  }
  EXPECT_EQ(a.random(4, 4), 4);
  // Bounds in the wrong order are taken as the range between them, here 1 to 5.
  float swapped = a.random(5, 1);
  EXPECT_GE(swapped, 1);
  EXPECT_LE(swapped, 5);
}

}  // namespace
}  // namespace probe
