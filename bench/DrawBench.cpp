// Cost of drawing one frame of a busy level: ~300 sprites of every primitive
// (boxes, circles, concave polygons, lines, text) and an interface canvas.
//   DrawFrame/Ours: collecting, ordering and building the triangles, without SDL.
//   DrawFrame/Software: the whole frame into SDL's software renderer at 540 x 960.
//   DrawLevel/N: level 20 of the game's content after N frames (early: its
//   opening overview; late: the view at the gun), drawn between physics steps
//   as a window draws it, without SDL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/window/Renderer.h"

namespace {

engine::Json BusyLevel(int sprites) {
  const char* kinds[] = {"Crate", "Ball", "Chevron", "Star", "Tnt", "Marker"};
  engine::Json objects = engine::Json::array();
  objects.push_back(engine::Json::parse(
      R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 10}]})"));
  for (int i = 0; i < sprites; ++i) {
    float x = static_cast<float>((i * 37) % 110) / 10 - 5.5f, y = static_cast<float>((i * 53) % 190) / 10 - 9.5f;
    std::string name = "S";
    name += std::to_string(i);  // not "S" + ...: GCC 12's -Wrestrict false alarm in Release
    objects.push_back({{"name", name},
                       {"position", {x, y}},
                       {"rotation", (i * 29) % 360},
                       {"scale", 0.6 + (i % 5) * 0.2},
                       {"components", {{{"type", "SpriteRenderer"}, {"sprite", kinds[i % 6]}, {"order", i % 3}}}}});
  }
  objects.push_back({{"name", "Ground"}, {"position", {0, -9}},
                     {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Ground"}}}}});
  objects.push_back(engine::Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "position": [0, 600], "components": [{"type": "Image", "size": [720, 80], "color": "#1e272e"}]},
    {"name": "Shots", "position": [0, 600], "components": [{"type": "Text", "text": "Shots: 3", "fontSize": 48}]},
    {"name": "Left", "position": [-250, -520], "components": [{"type": "Image", "sprite": "RoundButton", "size": [160, 160]}, {"type": "Button"}]},
    {"name": "Right", "position": [-60, -520], "components": [{"type": "Image", "sprite": "RoundButton", "size": [160, 160]}, {"type": "Button"}]},
    {"name": "Fire", "position": [220, -520], "components": [{"type": "Image", "sprite": "RoundButton", "size": [200, 200]}, {"type": "Button"}]}]})"));
  return {{"objects", objects}};
}

struct Frame {
  engine::Engine e{{.contentFolder = TRICKSHOT_SOURCE_DIR "/tests/fixtures/window", .headless = true}};
  // Members are initialised in the order declared, so the surface must stay above the SDL renderer
  // that targets it, and that above the engine's renderer, which takes it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  engine::Renderer renderer{sdl};
  explicit Frame(int sprites) {
    e.loadSceneJson(BusyLevel(sprites), "bench");
    e.runFrame();
  }
  ~Frame() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
};

void DrawFrame(benchmark::State& state, bool submit) {
  Frame f(static_cast<int>(state.range(0)));
  f.renderer.setSubmit(submit);
  // Only drawing is timed: the scene was loaded and advanced one frame in the constructor, and
  // stays at that frame for every iteration.
  for (auto _ : state) f.renderer.draw(f.e);
  state.counters["vertices"] = static_cast<double>(f.renderer.verticesLastFrame());
}
BENCHMARK_CAPTURE(DrawFrame, Ours, false)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawFrame, Software, true)->Arg(300)->Unit(benchmark::kMicrosecond);

void DrawLevel(benchmark::State& state) {
  engine::Engine e{{.contentFolder = TRICKSHOT_SOURCE_DIR "/content", .headless = true}};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    engine::Renderer renderer{sdl};
    renderer.setSubmit(false);
    e.keepStepMotion(true);  // as in a window: drawn between physics steps
    e.loadSceneNow(20);
    e.runFrames(static_cast<int>(state.range(0)));
    for (auto _ : state) renderer.draw(e);
    state.counters["vertices"] = static_cast<double>(renderer.verticesLastFrame());
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(DrawLevel)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
