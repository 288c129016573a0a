// Physics overhead over bare Box2D: the same scene (a static ground, a few
// trigger zones and N dynamic bodies dropped on it) stepped 250 times at
// 0.02 s through the engine and through a bare b2World, in one run; the
// ratios are printed at the end.
//
//   Engine/N        Physics::step, as the engine's physics loop calls it
//   EngineFrames/N  whole engine frames of one step each (adds the frame's own work)
//   Bare/N          b2World::Step on an identical world, no listener
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr int kSteps = 250;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kSide = 0.6f;
constexpr float kSpacing = 0.8f;
constexpr float kFriction = 0.4f;         // the engine's collider default
constexpr float kAngularDamping = 0.05f;  // the engine's rigid body default

struct Placed {
  float x, y;
  bool circle;
};

int Columns(int n) { return n >= 1000 ? 40 : 10; }

Placed Place(int i, int n) {
  int c = Columns(n);
  float x0 = -(c - 1) * kSpacing / 2;
  // Every other row shifted, so the pile tumbles instead of stacking.
  float shift = (i / c) % 2 ? kSpacing / 3 : 0;
  return {x0 + (i % c) * kSpacing + shift, 1.0f + (i / c) * kSpacing, i % 2 == 0};
}

constexpr float kTriggerX[] = {-12, -4, 4, 12};

engine::Json Scene(int n) {
  using engine::Json;
  Json objects = Json::array();
  objects.push_back({{"name", "Ground"},
                     {"position", {0, -0.5}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {200, 1}}, {"friction", kFriction}}}}});
  for (float x : kTriggerX)
    objects.push_back({{"name", "Zone"},
                       {"position", {x, 3}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {3, 2}}, {"isTrigger", true}}}}});
  for (int i = 0; i < n; ++i) {
    Placed p = Place(i, n);
    Json shape = p.circle ? Json{{"type", "CircleCollider"}, {"radius", kRadius}}
                          : Json{{"type", "BoxCollider"}, {"size", {kSide, kSide}}};
    objects.push_back({{"name", "Body" + std::to_string(i)},
                       {"position", {p.x, p.y}},
                       {"components", {{{"type", "RigidBody"}}, shape}}});
  }
  return {{"objects", objects}};
}

std::unique_ptr<engine::Engine> EngineScene(int n) {
  auto e = std::make_unique<engine::Engine>();
  e->time().targetFrameRate = 50;
  e->time().fixedDeltaTime = kStep;
  std::vector<std::string> errors;
  if (!e->loadSceneJson(Scene(n), "bench", &errors)) return nullptr;
  return e;
}

std::unique_ptr<b2World> BareScene(int n) {
  auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
  b2BodyDef gd;
  gd.position.Set(0, -0.5f);
  b2PolygonShape ground;
  ground.SetAsBox(100, 0.5f);
  b2FixtureDef gf;
  gf.shape = &ground;
  gf.friction = kFriction;
  w->CreateBody(&gd)->CreateFixture(&gf);
  for (float x : kTriggerX) {
    b2BodyDef td;
    td.position.Set(x, 3);
    b2PolygonShape zone;
    zone.SetAsBox(1.5f, 1);
    b2FixtureDef tf;
    tf.shape = &zone;
    tf.isSensor = true;
    tf.density = 0;
    w->CreateBody(&td)->CreateFixture(&tf);
  }
  for (int i = 0; i < n; ++i) {
    Placed p = Place(i, n);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(p.x, p.y);
    bd.angularDamping = kAngularDamping;
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2PolygonShape box;
    box.SetAsBox(kSide / 2, kSide / 2);
    b2FixtureDef fd;
    fd.shape = p.circle ? static_cast<b2Shape*>(&circle) : &box;
    fd.friction = kFriction;
    fd.density = 1;
    b2Body* body = w->CreateBody(&bd);
    body->CreateFixture(&fd);
    // Mass 1, as the engine's default rigid body, by the same arithmetic.
    b2MassData md;
    body->GetMassData(&md);
    md.I *= 1 / md.mass;
    md.mass = 1;
    body->SetMassData(&md);
  }
  return w;
}

// Sum of the bodies' heights at the end: equal figures mean equal work.
double Heights(b2World& w) {
  double sum = 0;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) sum += b->GetPosition().y;
  return sum;
}

// Times `run` on a fresh scene each iteration: `make` builds it untimed,
// `world` gives its b2World for the heights counter.
template <class Make, class Run, class World>
void Measure(benchmark::State& state, Make make, Run run, World world) {
  const int n = static_cast<int>(state.range(0));
  double heights = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = make(n);
    if (!scene) {
      state.SkipWithError("scene did not load");
      return;
    }
    state.ResumeTiming();
    run(*scene);
    state.PauseTiming();
    heights = Heights(world(*scene));
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["heights"] = heights;
}

b2World& EngineWorld(engine::Engine& e) { return e.physics().world().box2d(); }

void Engine(benchmark::State& state) {
  Measure(
      state, EngineScene,
      [](engine::Engine& e) {
        engine::Physics& physics = e.physics();
        for (int i = 0; i < kSteps; ++i) physics.step(kStep);
      },
      EngineWorld);
}

void EngineFrames(benchmark::State& state) {
  Measure(
      state,
      [](int n) {
        auto e = EngineScene(n);
        if (e) e->runFrame();  // starts the components; runs the first step untimed
        return e;
      },
      [](engine::Engine& e) {
        for (int i = 1; i < kSteps; ++i) e.runFrame();
      },
      EngineWorld);
}

void Bare(benchmark::State& state) {
  Measure(
      state, BareScene,
      [](b2World& w) {
        for (int i = 0; i < kSteps; ++i)
          w.Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
      },
      [](b2World& w) -> b2World& { return w; });
}

BENCHMARK(Bare)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(Engine)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(/*cpuTime=*/false);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* n : {"100", "1000"}) {
    auto bare = reporter.times.find(std::string("Bare/") + n);
    if (bare == reporter.times.end() || bare->second <= 0) continue;
    for (const char* kind : {"Engine", "EngineFrames"}) {
      auto it = reporter.times.find(std::string(kind) + "/" + n);
      if (it != reporter.times.end())
        std::printf("%-13s / Bare at %4s bodies: %.3f\n", kind, n, it->second / bare->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
