// Frame cost (logic and physics, headless) of the game's levels, each played
// through its shipped solution (content/solutions/NN.txt) as the runner plays
// it, from a fresh start, again whenever the script or the level ends (a
// level without one gets a shot every two seconds).
//
//   LevelFrame/N         every level over its solution: the mean time and,
//                        as counters, the median, p99 and maximum frame time (µs)
//                        and the share of the 8.3 ms frame budget at 120 fps
//   BusiestLevel/engine  whole engine frames from the busiest moment of those
//                        plays: the 30 frames, of every level's solution, with
//                        the most awake bodies and contacts
//   BusiestLevel/bare    a bare b2World holding a copy of the bodies and
//                        fixtures of a few frames before that moment, no
//                        listener, stepped through those frames untimed (so its
//                        contacts are warm-started as the engine's are), then
//                        timed for as many steps as the engine ran in the 30
// The ratio engine / bare (CPU time) is printed at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Storage.h"
#include "platform/physics/PhysicsWorld.h"
#include "runner/Runner.h"
#include "runner/SolutionReplay.h"
#include "runner/ScriptPlayer.h"

namespace {

const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";
constexpr double kBudgetSeconds = 1.0 / 120.0;
constexpr int kLevels = 52;
constexpr int kWindowFrames = 30;  // timed from the busiest moment on
constexpr int kWarmFrames = 5;     // the bare world's untimed frames before it

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// A shipped solution frame by frame: the lines run before each frame.
struct Solution {
  int scene = 0;
  std::vector<std::vector<std::string>> before;
  int frames() const { return static_cast<int>(before.size()); }
};

Solution ReadSolution(int scene) {
  Solution s{.scene = scene, .before = {}};
  std::vector<std::string> lines, pending;
  std::string why;
  if (!runner::ReadScript(runner::SolutionReplay::SolutionPath(kContent, scene), lines, why)) {
    // No solution (the space-world intro): a shot every two seconds for ten.
    for (int second = 0; second < 10; second += 2) lines.insert(lines.end(), {"click Level/UI/Fire", "frames 120"});
  }
  for (const std::string& line : lines) {
    auto words = runner::SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    if (words[0] == "frames" && words.size() == 2) {
      for (long n = std::stol(words[1]); n > 0; --n) s.before.push_back(std::exchange(pending, {}));
    } else {
      pending.push_back(line);
    }
  }
  return s;
}

// One play of a level's solution in an engine of its own.
class SolutionPlay {
 public:
  explicit SolutionPlay(int scene) : solution_(ReadSolution(scene)) {
    engine::Log::SetEcho(false);
    engine::SetDataFolderOverride("/tmp/trickshot-bench");
    e_ = std::make_unique<engine::Engine>(engine::EngineOptions{.contentFolder = kContent, .headless = true});
    runner_ = std::make_unique<runner::Runner>(*e_, out_);
  }
  bool playable() const { return solution_.frames() > 0; }
  engine::Engine& engine() { return *e_; }
  int frame() const { return frame_; }

  // The level from its start as the runner plays it: start-up class-wide
  // state, clock and random numbers, so every play is the same.
  bool restart() {
    engine::Registry::Get().resetClassFields();
    e_->time() = engine::TimeSettings{};
    e_->reseed(engine::EngineOptions{}.seed);
    frame_ = 0;
    return e_->loadSceneNow(solution_.scene);
  }
  // False once the script or the level has ended.
  bool playing() const { return frame_ < solution_.frames() && e_->activeSceneIndex() == solution_.scene; }
  // The solution's lines due before the next frame.
  void input() {
    std::string why;
    for (const std::string& line : solution_.before[static_cast<size_t>(frame_)]) runner_->runLine(line, why);
  }
  void frameRun() { ++frame_; }
  void step() {
    input();
    e_->runFrame();
    frameRun();
  }

 private:
  Solution solution_;
  std::unique_ptr<engine::Engine> e_;
  std::ostringstream out_;
  std::unique_ptr<runner::Runner> runner_;
  int frame_ = 0;
};

void LevelFrame(benchmark::State& state) {
  SolutionPlay play(static_cast<int>(state.range(0)));
  if (!play.playable() || !play.restart()) {
    state.SkipWithError("no solution, or the scene does not load");
    return;
  }
  engine::Engine& e = play.engine();
  std::vector<double> times;
  for (auto _ : state) {
    if (!play.playing()) {
      state.PauseTiming();
      play.restart();
      state.ResumeTiming();
    }
    play.input();
    auto started = std::chrono::steady_clock::now();
    e.runFrame();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    play.frameRun();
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

b2World& WorldOf(engine::Engine& e) { return e.physics().world().box2d(); }

// How much Box2D has to do after a frame: awake bodies and contacts (pairs
// whose boxes overlap). Counted, not timed, so the moment is the same in
// every run and every build.
int Work(b2World& w) {
  int n = w.GetContactCount();
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsAwake() && b->IsEnabled();
  return n;
}

struct Moment {
  int scene = 0, frame = 0;  // the window's first frame, at least kWarmFrames into the play
};

// The kWindowFrames of every level's solution with the most work.
Moment BusiestMoment() {
  static Moment found{-1, 0};
  if (found.scene >= 0) return found;
  long most = -1;
  found = {0, 0};
  for (int scene = 1; scene <= kLevels; ++scene) {
    SolutionPlay play(scene);
    if (!play.playable() || !play.restart()) continue;
    std::vector<int> work;
    while (play.playing()) {
      play.step();
      work.push_back(Work(WorldOf(play.engine())));
    }
    for (size_t i = kWarmFrames; i + kWindowFrames <= work.size(); ++i) {
      long sum = 0;
      for (int k = 0; k < kWindowFrames; ++k) sum += work[i + static_cast<size_t>(k)];
      if (sum > most) most = sum, found = {scene, static_cast<int>(i)};
    }
  }
  return found;
}

// The kWindowFrames timed; on its own so that a profile can pick it out.
[[gnu::noinline]] void PlayWindow(SolutionPlay& play) {
  for (int i = 0; i < kWindowFrames; ++i) play.step();
}

// The busiest level played up to `frame` frames into its solution.
bool PlayTo(SolutionPlay& play, int frame) {
  if (!play.restart()) return false;
  while (play.frame() < frame && play.playing()) play.step();
  return play.frame() == frame;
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
  const Moment m = BusiestMoment();
  SolutionPlay play(m.scene);
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!PlayTo(play, m.frame)) {
      state.SkipWithError("the busiest level does not play to its moment");
      return;
    }
    int before = play.engine().physicsStepsRun();
    state.ResumeTiming();
    PlayWindow(play);
    steps = play.engine().physicsStepsRun() - before;
  }
  state.counters["scene"] = m.scene;
  state.counters["from_frame"] = m.frame;
  state.counters["steps"] = steps;
  state.counters["bodies"] = WorldOf(play.engine()).GetBodyCount();
}

[[gnu::noinline]] void StepBare(b2World& world, float step, int steps) {
  for (int i = 0; i < steps; ++i)
    world.Step(step, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
}

void BusiestBare(benchmark::State& state) {
  const Moment m = BusiestMoment();
  SolutionPlay play(m.scene);
  // The steps the engine runs before and in the window, and their length.
  if (!PlayTo(play, m.frame - kWarmFrames)) {
    state.SkipWithError("the busiest level does not play to its moment");
    return;
  }
  const float step = play.engine().time().fixedDeltaTime;
  int before = play.engine().physicsStepsRun();
  for (int i = 0; i < kWarmFrames; ++i) play.step();
  const int warmSteps = play.engine().physicsStepsRun() - before;
  before = play.engine().physicsStepsRun();
  PlayWindow(play);
  const int steps = play.engine().physicsStepsRun() - before;
  PlayTo(play, m.frame - kWarmFrames);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = CopyWorld(WorldOf(play.engine()));
    StepBare(*world, step, warmSteps);
    state.ResumeTiming();
    StepBare(*world, step, steps);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["steps"] = steps;
  state.counters["bodies"] = WorldOf(play.engine()).GetBodyCount();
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
