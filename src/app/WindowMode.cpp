#include "app/WindowMode.h"

#include <chrono>
#include <fstream>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "app/GameServices.h"
#include "app/Runner.h"
#include "menu/SaveNotice.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/ads/LocalAdService.h"
#include "platform/sound/MixerBackend.h"
#include "platform/ui/Overlay.h"
#include "platform/window/AdCard.h"
#include "platform/window/Input.h"
#include "platform/window/Renderer.h"
#include "platform/window/ScreenshotWriter.h"
#include "platform/window/Window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

double FramePeriod(const engine::Engine& e) {
  int rate = e.time().targetFrameRate;
  return 1.0 / (rate > 0 ? rate : 60);
}

// SDL would otherwise fall back to an invisible window. An SDL video driver
// named in the environment (dummy, offscreen) is taken as the caller's choice.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

int RunWindow(const Options& o, const std::string& contentFolder) {
  if (!DisplayAvailable()) {
    std::cerr << "trickshot: no display found (no DISPLAY or WAYLAND_DISPLAY); use --headless to play without a window\n";
    return 1;
  }
  engine::Engine e({.contentFolder = contentFolder, .headless = false});
  if (!e.content().errors().empty()) return 1;
  InstallGameServices(e);  // a window gets the local advert service
  if (o.reducedMotion) engine::Settings::reducedMotion = true;

  engine::Window window;
  std::string error;
  if (!window.open({.title = "Trickshot", .width = o.windowWidth, .height = o.windowHeight}, error)) {
    std::cerr << "trickshot: " << error << " (use --headless to play without a window)\n";
    return 1;
  }
  if (o.fullscreen) window.toggleFullscreen();
  engine::Renderer renderer(window.renderer());
  engine::Input input(e);
  engine::MixerBackend sound;
  if (!o.mute && sound.open()) sound.attach(e.audio());  // --mute: no sound device this session
  // The advert service's card goes over everything (see platform/ui/Overlay.h);
  // a service that is an overlay itself draws its own.
  std::unique_ptr<engine::Overlay> card;
  engine::Overlay* overlay = dynamic_cast<engine::Overlay*>(e.ads());
  if (auto* local = dynamic_cast<engine::LocalAdService*>(e.ads()); local && !overlay)
    overlay = (card = std::make_unique<engine::AdCard>(*local)).get();
  if (overlay) {
    renderer.overlays.push_back(overlay);
    input.overlays.push_back(overlay);
  }
  // The menu's line about a save file that could not be used: drawn under the
  // card, and given the pointer after it.
  game::SaveNotice saveNotice(e);
  renderer.overlays.insert(renderer.overlays.begin(), &saveNotice);
  input.overlays.push_back(&saveNotice);

  int scene = o.scene.value_or(0);
  if (!e.loadSceneNow(scene)) {
    std::cerr << "trickshot: scene " << scene << " did not load\n";
    return 1;
  }

  const bool screenshot = !o.screenshot.empty();
  const int lastFrame = o.frames > 0 ? o.frames : screenshot ? 1 : -1;  // -1: until the window closes
  bool running = true;
  int status = 0;

  e.onInput = [&] {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      bool consumed = false;
      switch (window.handle(ev, consumed)) {
        case engine::Window::Event::Quit: running = false; break;
        case engine::Window::Event::FocusLost: input.releaseAll(); break;
        default: break;  // a resize needs nothing: every frame fits the window anew
      }
      if (consumed) continue;
      int pw = 0, ph = 0;
      SDL_GetRendererOutputSize(window.renderer(), &pw, &ph);
      input.handle(ev, renderer.view(), window.pixelsPerPoint(), {static_cast<float>(pw), static_cast<float>(ph)});
    }
  };
  e.onDraw = [&] {
    sound.setListenerVolume(e.audio().listenerVolume);
    renderer.draw(e);
    if (screenshot && static_cast<int>(e.frameCount()) == lastFrame) {
      if (!engine::WriteScreenshot(window.renderer(), o.screenshot, error)) {
        std::cerr << "trickshot: " << error << "\n";
        status = 1;
      }
    }
    window.present();
  };

  // A script plays its commands in the window first (screenshots of a given moment).
  if (o.script != "-") {
    std::ifstream in(o.script);
    Runner runner(e, std::cout);
    AddGameCommands(runner, e);
    if (!in) std::cerr << "trickshot: " << o.script << ": cannot be opened\n", status = 2;
    else status = runner.run(in, o.script, std::cerr);
    running = status == 0;
  }

  // Screenshots run on a fixed clock, one frame of 1 / target rate each, as fast as they can.
  auto last = Clock::now();
  while (running) {
    const auto start = Clock::now();
    const double period = FramePeriod(e);
    e.runFrame(screenshot ? period : std::chrono::duration<double>(start - last).count());
    last = start;
    if (lastFrame > 0 && static_cast<int>(e.frameCount()) >= lastFrame) break;
    if (!screenshot) std::this_thread::sleep_until(start + std::chrono::duration<double>(FramePeriod(e)));
  }
  e.onInput = nullptr;
  e.onDraw = nullptr;
  e.audio().backend = nullptr;
  return status;
}

}  // namespace app
