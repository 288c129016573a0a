// Frame cost (logic and physics, headless) of the game's levels.
//
//   LevelFrame/N         every level while a shot is in flight: the mean time and,
//                        as counters, the median, p99 and maximum frame time (µs)
//                        and the share of the 8.3 ms frame budget at 120 fps
//   BusiestLevel/engine  whole engine frames from the busiest moment of the
//                        busiest level (level 35 with gun 9: the highest frame
//                        times of LevelFrame over every level and gun): the
//                        30 frames of its first 10 s of play with the most
//                        awake bodies and contacts
//   BusiestLevel/bare    a bare b2World holding a copy of that moment's bodies
//                        and fixtures, no listener, stepped as often as the
//                        engine stepped in those frames
// The ratio engine / bare (CPU time) is printed at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/Binding.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Storage.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/Controller.h"

namespace {

const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";
constexpr double kBudgetSeconds = 1.0 / 120.0;
constexpr int kBusiestScene = 35;
constexpr int kBusiestGun = 9;
constexpr int kScanFrames = 600;   // of play, where the busiest moment is looked for
constexpr int kWindowFrames = 30;  // timed from the busiest moment on

engine::Object* FindWith(engine::Engine& e, const std::string& cls) {
  for (engine::Object* o : e.allObjects())
    if (o->active() && o->componentByClass(cls)) return o;
  return nullptr;
}

void Fire(engine::Engine& e) {
  if (engine::Object* gun = FindWith(e, "Shooting")) {
    std::string why;
    engine::InvokeOperation(*gun, "Shooting", "Fire", {}, why);
  }
}

std::unique_ptr<engine::Engine> MakeEngine() {
  engine::Log::SetEcho(false);
  engine::SetDataFolderOverride("/tmp/trickshot-bench");
  return std::make_unique<engine::Engine>(engine::EngineOptions{.contentFolder = kContent, .headless = true});
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void LevelFrame(benchmark::State& state) {
  auto owned = MakeEngine();
  engine::Engine& e = *owned;
  const int scene = static_cast<int>(state.range(0));
  if (!e.loadSceneNow(scene)) {
    state.SkipWithError("scene does not load");
    return;
  }
  e.runFrames(5);
  int frames = 0;
  std::vector<double> times;
  for (auto _ : state) {
    // A shot every two seconds keeps projectiles, effects and physics busy.
    if (frames % 120 == 0) Fire(e);
    auto started = std::chrono::steady_clock::now();
    e.runFrame();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (e.activeSceneIndex() != scene) {  // won or left: start again
      state.PauseTiming();
      e.loadSceneNow(scene);
      e.runFrames(5);
      state.ResumeTiming();
    }
    ++frames;
  }
  double sum = 0;
  for (double t : times) sum += t;
  state.counters["objects"] = static_cast<double>(e.allObjects().size());
  // Percentage of the 120 fps frame budget that one frame takes.
  state.counters["budget_pct"] = 100.0 * sum / static_cast<double>(std::max<size_t>(1, times.size())) / kBudgetSeconds;
  state.counters["median_us"] = 1e6 * Percentile(times, 0.5);
  state.counters["p99_us"] = 1e6 * Percentile(times, 0.99);
  state.counters["max_us"] = 1e6 * (times.empty() ? 0 : *std::max_element(times.begin(), times.end()));
}

// ---------------------------------------------------------------- the busiest moment

// The level from its start, as the verifier plays it: fresh class-wide
// state, the same seed and time settings, so every replay is the same.
bool StartBusiestLevel(engine::Engine& e) {
  engine::Registry::Get().resetClassFields();
  game::Controller::ActiveGun = kBusiestGun;
  e.reseed(12345);
  auto& t = e.time();
  t.timeScale = 1;
  t.fixedDeltaTime = engine::kNormalPhysicsStep;
  t.targetFrameRate = 60;
  if (!e.loadSceneNow(kBusiestScene)) return false;
  e.runFrames(5);
  return true;
}

// Frame `i` of the play: a shot every two seconds, as in LevelFrame.
void PlayFrame(engine::Engine& e, int i) {
  if (i % 120 == 0) Fire(e);
  e.runFrame();
}

b2World& WorldOf(engine::Engine& e) { return e.physics().world().box2d(); }

// How much Box2D has to do after a frame: awake bodies and contacts (pairs
// whose boxes overlap). Counted, not timed, so the moment is the same in
// every run and every build.
int Work(b2World& w) {
  int n = w.GetContactCount();
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->IsEnabled();
  return n;
}

// The first frame of the kWindowFrames with the most work in the first kScanFrames of play.
int BusiestFrame() {
  static int found = -1;
  if (found >= 0) return found;
  auto e = MakeEngine();
  std::vector<int> work(kScanFrames, 0);
  if (!StartBusiestLevel(*e)) return found = 0;
  for (int i = 0; i < kScanFrames && e->activeSceneIndex() == kBusiestScene; ++i) {
    PlayFrame(*e, i);
    work[i] = Work(WorldOf(*e));
  }
  long most = -1;
  found = 0;
  for (int i = 0; i + kWindowFrames <= kScanFrames; ++i) {
    long sum = 0;
    for (int k = 0; k < kWindowFrames; ++k) sum += work[i + k];
    if (sum > most) most = sum, found = i;
  }
  return found;
}

bool ReachBusiestMoment(engine::Engine& e) {
  if (!StartBusiestLevel(e)) return false;
  for (int i = 0, n = BusiestFrame(); i < n; ++i) PlayFrame(e, i);
  return true;
}

void PlayWindow(engine::Engine& e) {
  for (int i = BusiestFrame(), end = i + kWindowFrames; i < end; ++i) PlayFrame(e, i);
}

// A copy of every body and fixture of `from`, in creation order, without listener.
std::unique_ptr<b2World> CopyWorld(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  std::vector<b2Body*> bodies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  std::reverse(bodies.begin(), bodies.end());  // Box2D lists the newest first
  for (b2Body* b : bodies) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    b2Body* copy = to->CreateBody(&d);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
  }
  return to;
}

void BusiestEngine(benchmark::State& state) {
  auto e = MakeEngine();
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!ReachBusiestMoment(*e)) {
      state.SkipWithError("scene does not load");
      return;
    }
    int before = e->physicsStepsRun();
    state.ResumeTiming();
    PlayWindow(*e);
    steps = e->physicsStepsRun() - before;
  }
  state.counters["from_frame"] = BusiestFrame();
  state.counters["steps"] = steps;
  state.counters["bodies"] = WorldOf(*e).GetBodyCount();
}

void BusiestBare(benchmark::State& state) {
  auto e = MakeEngine();
  // The steps the engine runs in the window, and their length.
  if (!ReachBusiestMoment(*e)) {
    state.SkipWithError("scene does not load");
    return;
  }
  const float step = e->time().fixedDeltaTime;
  int before = e->physicsStepsRun();
  PlayWindow(*e);
  const int steps = e->physicsStepsRun() - before;
  ReachBusiestMoment(*e);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = CopyWorld(WorldOf(*e));
    state.ResumeTiming();
    for (int i = 0; i < steps; ++i)
      world->Step(step, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
  state.counters["bodies"] = WorldOf(*e).GetBodyCount();
}


}  // namespace

BENCHMARK(LevelFrame)->DenseRange(1, 52)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BusiestLevel/engine", BusiestEngine)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BusiestLevel/bare", BusiestBare)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(/*cpuTime=*/true);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto engineTime = reporter.times.find("BusiestLevel/engine");
  auto bareTime = reporter.times.find("BusiestLevel/bare");
  if (engineTime != reporter.times.end() && bareTime != reporter.times.end() && bareTime->second > 0)
    std::printf("BusiestLevel engine / bare: %.2f\n", engineTime->second / bareTime->second);
  benchmark::Shutdown();
  return 0;
}
