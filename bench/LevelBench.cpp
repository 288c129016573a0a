// Frame cost (logic and physics, headless) of every level of the game while a
// shot is in flight, as a time and as a fraction of the 8.3 ms frame budget
// at 120 frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/Binding.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {

const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";
constexpr double kBudgetSeconds = 1.0 / 120.0;

engine::Object* FindWith(engine::Engine& e, const std::string& cls) {
  for (engine::Object* o : e.allObjects())
    if (o->active() && o->componentByClass(cls)) return o;
  return nullptr;
}

void LevelFrame(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::SetDataFolderOverride("/tmp/trickshot-bench");
  engine::Engine e({.contentFolder = kContent, .headless = true});
  const int scene = static_cast<int>(state.range(0));
  if (!e.loadSceneNow(scene)) {
    state.SkipWithError("scene does not load");
    return;
  }
  e.runFrames(5);
  int frames = 0;
  double frameSeconds = 0;
  for (auto _ : state) {
    // A shot every two seconds keeps projectiles, effects and physics busy.
    if (frames % 120 == 0)
      if (engine::Object* gun = FindWith(e, "Shooting")) {
        std::string why;
        engine::InvokeOperation(*gun, "Shooting", "Fire", {}, why);
      }
    auto started = std::chrono::steady_clock::now();
    e.runFrame();
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (e.activeSceneIndex() != scene) {  // won or left: start again
      state.PauseTiming();
      e.loadSceneNow(scene);
      e.runFrames(5);
      state.ResumeTiming();
    }
    ++frames;
  }
  state.counters["objects"] = static_cast<double>(e.allObjects().size());
  // Percentage of the 120 fps frame budget that one frame takes.
  state.counters["budget_pct"] = 100.0 * frameSeconds / static_cast<double>(std::max<int64_t>(1, state.iterations())) / kBudgetSeconds;
}

}  // namespace

BENCHMARK(LevelFrame)->DenseRange(1, 52)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
