// Cost of the engine's frame loop: a frame of 1,000 objects with frame hooks,
// spawning and destroying 1,000 objects from a template, and loading a scene
// of 1,000 objects. Physics has nothing to do here (no bodies), so the
// figures are the object, component and scene bookkeeping alone.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using engine::Json;

// A component with a frame hook that does a trivial amount of work.
class BenchTicker : public engine::Component {
 public:
  int ticks = 0;
  float speed = 1;
  engine::ObjectRef neighbour;
  void frame() override {
    ++ticks;
    if (neighbour) speed += 0.001f;
  }
  static void Describe(engine::ClassBuilder<BenchTicker>& c) {
    c.setting("speed", &BenchTicker::speed).setting("neighbour", &BenchTicker::neighbour);
  }
};
TRICKSHOT_COMPONENT(BenchTicker);

// `count` top-level objects, each with a ticker pointing at the one before.
Json SceneOf(int count) {
  Json objects = Json::array();
  for (int i = 0; i < count; ++i) {
    Json ticker = {{"type", "BenchTicker"}, {"speed", 1.5}};
    if (i > 0) ticker["neighbour"] = "Object " + std::to_string(i - 1);
    objects.push_back({{"name", "Object " + std::to_string(i)},
                       {"position", {i * 0.1, 0}},
                       {"components", {ticker}}});
  }
  return {{"objects", objects}};
}

void FrameWithHookedObjects(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  if (!e.loadSceneJson(SceneOf(count), "bench")) {
    state.SkipWithError("the scene did not load");
    return;
  }
  e.runFrame();  // start everything
  for (auto _ : state) e.runFrame();
  state.SetItemsProcessed(state.iterations() * count);  // hook calls per second
}
BENCHMARK(FrameWithHookedObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SpawnAndDestroy(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  e.content().addTemplate("Spark", {{"name", "Spark"}, {"components", {{{"type", "BenchTicker"}, {"neighbour", "."}}}}});
  const engine::TemplateRef spark = e.content().findTemplate("Spark");
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::ObjectRef> spawned(static_cast<size_t>(count));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) spawned[static_cast<size_t>(i)] = e.spawn(spark, {i * 0.01f, 0, 0}, 0);
    for (auto& r : spawned) r.destroy();
    e.runFrame();  // the objects go at the end of the frame
  }
  if (spawned.front()) state.SkipWithError("a spawned object outlived its frame");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SpawnAndDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

void LoadScene(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine e;
  const Json scene = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (!e.loadSceneJson(scene, "bench")) state.SkipWithError("the scene did not load");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
