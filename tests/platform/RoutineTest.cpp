// Timed routines: waits in scaled seconds or one frame, and the end of a
// routine with its object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Probes.h"
#include "platform/Engine.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Json;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events::Clear();
    // OnHook is static and outlives a test. It is cleared before the load so that the new probes'
    // hooks cannot reach a lambda whose captured locals are gone.
    ProbeHooks::OnHook = nullptr;
    ASSERT_TRUE(Load(e, Scene({{{"name", "Owner"}, {"components", {{{"type", "ProbeHooks"}}}}},
                               {{"name", "Other"}, {"components", {{{"type", "ProbeHooks"}}}}}})));
    // A plain pointer into the loaded scene: once Owner is destroyed or another scene is loaded,
    // it must not be used.
    owner = e.find("Owner")->component<ProbeHooks>();
  }
  void TearDown() override { ProbeHooks::OnHook = nullptr; }

  Engine e;
  ProbeHooks* owner = nullptr;
};

// Records the frame at which the wait ended.
Routine WaitThenMark(const Engine& e, double seconds, uint64_t* endedAt) {
  co_await WaitSeconds{seconds};
  *endedAt = e.frameCount();
}

// The expected count is seconds / timeScale * frameRate, for example 2.0 / 0.25 * 30 = 240 frames.
struct WaitCase {
  float timeScale;
  int frameRate;
  double seconds;
  uint64_t frames;  // 0: never
};

class RoutineWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWait, WaitsScaledSeconds) {
  const WaitCase c = GetParam();
  e.time().timeScale = c.timeScale;
  e.time().targetFrameRate = c.frameRate;
  // Starting at frame 7 also keeps a real end frame distinct from 0, which stands for "has not
  // ended" in endedAt.
  e.runFrames(7);  // not at time zero
  uint64_t endedAt = 0;
  const uint64_t startedAt = e.frameCount();
  owner->startRoutine(WaitThenMark(e, c.seconds, &endedAt));
  // Twenty unscaled seconds of frames, well beyond the longest finite case, which takes 240 frames
  // at 30 per second, or 8 seconds.
  e.runFrames(c.frameRate * 20);
  // With the time scale at 0 even a wait of 0 seconds stays pending, so the routine must still be
  // counted.
  if (c.frames == 0) {
    EXPECT_EQ(endedAt, 0u);
    EXPECT_EQ(e.routineCount(), 1u);
  } else {
    EXPECT_EQ(endedAt - startedAt, c.frames);
    EXPECT_EQ(e.routineCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineWait,
                         ::testing::Values(WaitCase{1.0f, 60, 1.0, 60}, WaitCase{0.5f, 60, 1.0, 120},
                                           WaitCase{0.0f, 60, 1.0, 0}, WaitCase{0.0f, 60, 0.0, 0},
                                           WaitCase{1.0f, 60, 0.5, 30}, WaitCase{0.5f, 60, 0.5, 60},
                                           WaitCase{1.0f, 120, 1.0, 120}, WaitCase{0.25f, 30, 2.0, 240},
                                           WaitCase{1.0f, 60, 2.5, 150}, WaitCase{0.5f, 60, 3.0, 360}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so fractions are written in thousandths: 0.5 s at scale 0.5
                           // becomes "wait500ms_scale500permille_60fps".
                           const WaitCase& c = info.param;
                           return "wait" + std::to_string(static_cast<int>(c.seconds * 1000)) + "ms_scale" +
                                  std::to_string(static_cast<int>(c.timeScale * 1000)) + "permille_" +
                                  std::to_string(c.frameRate) + "fps";
                         });

TEST_F(RoutineTest, AWaitStretchesWhenTheTimeScaleDropsOnTheWay) {
  uint64_t endedAt = 0;
  owner->startRoutine(WaitThenMark(e, 1.0, &endedAt));
  e.runFrames(30);  // half of it at full speed
  e.time().timeScale = 0;
  e.runFrames(600);
  EXPECT_EQ(endedAt, 0u);
  e.time().timeScale = 0.5f;
  // Half a second of the wait is left, which takes 60 frames at half speed. Stopping at 59 first
  // shows that it does not end early; the 600 frames at scale 0 add nothing.
  e.runFrames(59);
  EXPECT_EQ(endedAt, 0u);
  e.runFrame();
  EXPECT_EQ(endedAt, 30u + 600u + 60u);
}

// Notes the frame number at the start and after each of two frame waits, so the list shows exactly
// when each part ran.
Routine Steps(std::vector<uint64_t>* frames, const Engine& e) {
  frames->push_back(e.frameCount());
  co_await NextFrame{};
  frames->push_back(e.frameCount());
  co_await NextFrame{};
  frames->push_back(e.frameCount());
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
  e.runFrames(3);
  std::vector<uint64_t> frames;
  owner->startRoutine(Steps(&frames, e));
  EXPECT_EQ(frames, (std::vector<uint64_t>{3}));
  e.runFrame();
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 4}));
  e.time().timeScale = 0;  // a frame wait does not depend on time
  // More frames than the one still needed, to show that the finished routine adds no further
  // entry.
  e.runFrames(5);
  EXPECT_EQ(frames, (std::vector<uint64_t>{3, 4, 5}));
  EXPECT_EQ(e.routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInAFrameHookWaitsForTheNextFrame) {
  std::vector<uint64_t> frames;
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    // Matches a single frame of one probe, so only one routine starts. The expected 2, 3, 4 shows
    // that its first wait does not already end later in frame 2.
    if (hook == "frame" && p.label == "Owner" && e.frameCount() == 2) p.startRoutine(Steps(&frames, e));
  };
  e.runFrames(4);
  EXPECT_EQ(frames, (std::vector<uint64_t>{2, 3, 4}));
}

// Sets a flag when the routine's frame is freed, whether or not it finished.
struct Guard {
  bool* freed;
  ~Guard() { *freed = true; }
};

Routine GuardedWait(bool* freed, bool* finished, double seconds) {
  // The guard lives in the coroutine's frame, so its destructor runs both when the body returns
  // and when a suspended routine is dropped. It has to stand before the wait to cover that second
  // case.
  Guard g{freed};
  co_await WaitSeconds{seconds};
  *finished = true;
}

TEST_F(RoutineTest, EndsUnfinishedWithItsObject) {
  bool freed = false, finished = false;
  owner->startRoutine(GuardedWait(&freed, &finished, 1.0));
  e.runFrames(10);
  e.find("Owner")->destroy();
  EXPECT_FALSE(freed);  // the object lives until the end of the frame
  e.runFrame();
  EXPECT_TRUE(freed);
  EXPECT_FALSE(finished);
  EXPECT_EQ(e.routineCount(), 0u);
  // Twice the length of the wait, so a routine that was still scheduled would have set finished by
  // now.
  e.runFrames(120);
  EXPECT_FALSE(finished);
}

TEST_F(RoutineTest, EndsWithTheObjectOfItsComponentOnlyAndWithASceneChange) {
  bool ownerFreed = false, ownerFinished = false, otherFreed = false, otherFinished = false;
  // The two waits differ so that Other's routine is cut off long before its 5 seconds, while
  // Owner's 0.5 seconds (30 frames) pass within the 41 frames run here.
  owner->startRoutine(GuardedWait(&ownerFreed, &ownerFinished, 0.5));
  e.find("Other")->component<ProbeHooks>()->startRoutine(GuardedWait(&otherFreed, &otherFinished, 5.0));
  e.find("Other")->destroy();
  e.runFrame();
  EXPECT_TRUE(otherFreed);
  EXPECT_FALSE(ownerFreed);
  e.runFrames(40);
  EXPECT_TRUE(ownerFinished);

  bool freed = false, finished = false;
  e.find("Owner")->component<ProbeHooks>()->startRoutine(GuardedWait(&freed, &finished, 1.0));
  // Loading replaces the scene, and the routine is expected to be freed during the load itself,
  // with no frame run in between.
  ASSERT_TRUE(Load(e, Scene({{{"name", "Fresh"}}})));
  EXPECT_TRUE(freed);
  EXPECT_FALSE(finished);
  EXPECT_EQ(e.routineCount(), 0u);
}

// Reading the name after destroy works because destruction is deferred to the end of the frame.
// The reference c must not be used after the wait, when the component may be gone.
Routine DestroySelfThenGoOn(engine::Component& c, std::vector<std::string>* seen) {
  c.object().destroy();
  seen->push_back(c.object().name() + " still readable");
  co_await NextFrame{};
  seen->push_back("resumed after destruction");
}

TEST_F(RoutineTest, ARoutineThatDestroysItsObjectRunsOnToItsNextWaitAndNoFurther) {
  std::vector<std::string> seen;
  ProbeHooks::OnHook = [&](ProbeHooks& p, const std::string& hook) {
    // Owner gets only one frame hook, since it is gone when that frame ends; a second one would
    // add another entry to seen.
    if (p.label == "Owner" && hook == "frame") p.startRoutine(DestroySelfThenGoOn(p, &seen));
  };
  e.runFrames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Owner still readable"}));
  EXPECT_EQ(e.find("Owner"), nullptr);
}

Routine Child(int i, std::vector<int>* done) {
  co_await NextFrame{};
  done->push_back(i);
}

Routine Parent(engine::Component& c, std::vector<int>* done) {
  // Starting routines from inside a routine grows the engine's list while this one runs.
  for (int i = 0; i < 100; ++i) c.startRoutine(Child(i, done));
  // The first 100 children have already run to their own waits here, but Parent was started before
  // them and so resumes first. That is why -1 comes ahead of 0 in the expected list.
  co_await NextFrame{};
  for (int i = 100; i < 200; ++i) c.startRoutine(Child(i, done));
  done->push_back(-1);
}

TEST_F(RoutineTest, RoutinesStartedFromARoutineAllRun) {
  std::vector<int> done;
  owner->startRoutine(Parent(*owner, &done));
  e.runFrames(3);
  std::vector<int> expected{-1};
  for (int i = 0; i < 200; ++i) expected.push_back(i);
  EXPECT_EQ(done, expected);  // in the order they were started
  EXPECT_EQ(e.routineCount(), 0u);
}

// Never returns, so it ends only when its frame is destroyed; laps must stay valid for as long as
// the engine runs frames.
Routine Forever(int* laps) {
  for (;;) {
    co_await WaitSeconds{0.25};
    ++*laps;
  }
}

TEST_F(RoutineTest, ALoopingRoutineKeepsItsPace) {
  int laps = 0;
  owner->startRoutine(Forever(&laps));
  e.runFrames(60 * 10);
  // Ten seconds at 60 frames per second hold 40 laps of 15 frames. One frame lost per lap would
  // leave only 37, so the exact count catches waits that drift.
  EXPECT_EQ(laps, 40);
}

}  // namespace
}  // namespace probe
