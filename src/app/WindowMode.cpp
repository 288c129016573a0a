#include "app/WindowMode.h"

#include "editor/OwnLevel.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameServices.h"
#include "app/MotionLog.h"
#include "app/PageHooks.h"
#include "editor/MakePage.h"
#include "menu/MenuMater.h"
#include "runner/Runner.h"
#include "runner/ScriptPlayer.h"
#include "runner/SessionRecorder.h"
#include "runner/SolutionReplay.h"
#include "runner/WindowCommands.h"
#include "level/PauseGame.h"
#include "menu/SaveNotice.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/Page.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/ads/LocalAdService.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/sound/MixerBackend.h"
#include "platform/ui/Overlay.h"
#include "platform/window/AdCard.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/Input.h"
#include "platform/window/Renderer.h"
#include "platform/window/SceneFade.h"
#include "platform/window/ScreenshotWriter.h"
#include "platform/window/Window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The frame after whose drawing the sound device opens (see onDraw below).
#ifdef __EMSCRIPTEN__
constexpr uint64_t kSoundDeviceFrame = 2;
#else
constexpr uint64_t kSoundDeviceFrame = 1;
#endif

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

// Runs `work` on a thread of its own beside the caller, or at once in a build
// without threads; join() (or the end of the scope) waits for it.
class Beside {
 public:
  explicit Beside(const std::function<void()>& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    work();
#else
    thread_ = std::thread(work);
#endif
  }
  ~Beside() { join(); }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  void join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// The loading thread's allocations come from a malloc arena of its own, which
// the main thread does not reuse: what that thread freed (file text, parse
// buffers) would stay resident for the whole session (about 1.5 MB of the
// menu's peak). Handing the free pages back keeps only what the content and
// the scene hold.
void ReturnLoadingLeftovers() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

// A band over the game while a replay has it, so the player knows who plays;
// a tap on it stops the replay as Esc does (a phone has no Esc).
class ReplayBanner : public engine::Overlay {
 public:
  ReplayBanner(const runner::SolutionReplay& showMe, const runner::ScriptPlayer& script) : showMe_(showMe), script_(script) {}
  bool overlayShowing() const override { return showMe_.playing() || script_.playing(); }
  void drawOverlay(engine::CanvasPainter& painter) override {
    painter.fillRect(kCentre, kSize, {0, 0, 0, 0.55f});
    painter.text(showMe_.playing() ? showMe_.caption() : "REPLAY  (TAP HERE OR ESC TO STOP)", kCentre, {700, 64}, 24,
                 {1, 1, 1, 1});
  }
  static bool Covers(engine::Vec2 canvas) {
    return std::abs(canvas.x - kCentre.x) <= kSize.x / 2 && std::abs(canvas.y - kCentre.y) <= kSize.y / 2;
  }

 private:
  // Along the bottom edge, under every screen's buttons (the win screen's MENU
  // ends at -435); over a level it covers the lower part of the controls,
  // which the replay works itself.
  static constexpr engine::Vec2 kCentre{0, -608}, kSize{720, 64};
  const runner::SolutionReplay& showMe_;
  const runner::ScriptPlayer& script_;
};

struct WindowSession::Parts {
  Parts(const Options& o, const std::string& content, const editor::OwnLevelPlay* ownLevel)
      : options(o), contentFolder(content), own(ownLevel), e({.contentFolder = "", .headless = false}), input(e),
        runner(e, std::cout), replay(e, runner), script(e, runner), banner(replay, script) {
    // First of the end-of-frame hooks: a line that a replay runs at the end of
    // a frame is recorded after that frame, as the runner would run it.
    e.endOfFrameHooks.insert(e.endOfFrameHooks.begin(), [this] { recorder.frameRan(); });
  }

  const Options options;
  const std::string contentFolder;  // read while the window opens
  const editor::OwnLevelPlay* own;   // the level to play instead of a scene, or nullptr
  engine::FolderLock saveFolder;     // held while the window is open
  engine::Engine e;
  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Input input;
  engine::MixerBackend sound;
  std::unique_ptr<engine::Overlay> card;
  std::unique_ptr<game::SaveNotice> saveNotice;
  engine::SceneFade fade;
  runner::Runner runner;
  runner::SolutionReplay replay;  // "Show me"
  runner::ScriptPlayer script;    // --replay
  ReplayBanner banner;
  runner::SessionRecorder recorder;
  runner::WindowCommands commands;
  MotionLog motionLog;
  bool scripted = false;  // recorded or replayed: the runner's clock and commands
  bool screenshot = false;
  int lastFrame = -1;     // -1: until the window closes
  bool running = true;
  int status = 0;
  Clock::time_point last = Clock::now(), frameStart = Clock::now();
  std::string pendingMove;  // pointer moves of one frame come as one line

  bool watching() const { return script.playing() || replay.playing(); }
  void pollInput();
  void windowHidden();
  void letGo();
  void deliver(const std::string& line);
  void deliverPendingMove();
};

WindowSession::WindowSession(const Options& o, const std::string& content, const editor::OwnLevelPlay* own)
    : p_(std::make_unique<Parts>(o, content, own)) {}

WindowSession::~WindowSession() {
  if (!p_) return;
  p_->recorder.close();
  p_->e.onDraw = nullptr;
  p_->e.audio().backend = nullptr;
  p_->e.audio().musicBackend = nullptr;
}

engine::Engine& WindowSession::engine() { return p_->e; }
runner::Runner& WindowSession::runner() { return p_->runner; }

int WindowSession::open() {
  Parts& p = *p_;
  const Options& o = p.options;
  engine::Engine& e = p.e;
  p.scripted = !o.record.empty() || !o.replay.empty();

  // A second game on the same save folder would write over this one's progress.
  const std::string folder = engine::DataFolder();
  if (p.saveFolder.lock(folder) == engine::FolderLock::Result::Taken) {
    std::cerr << "trickshot: another game is running on the save folder " << folder
              << "; close it first, or give this one another --data-dir\n";
    return 1;
  }

  std::vector<std::string> lines;
  std::string error;
  if (!o.replay.empty() && !runner::ReadScript(o.replay, lines, error)) {
    std::cerr << "trickshot: " << error << "\n";
    return 2;
  }
  int scene = o.scene.value_or(std::max(0, runner::ScriptStartScene(lines)));
  if (!o.record.empty() && !p.recorder.open(o.record, scene, error)) {
    std::cerr << "trickshot: " << error << "\n";
    return 2;
  }

  // The content and the first scene load beside the window opening: they
  // touch no SDL, and this thread leaves the engine alone until they are done.
  bool sceneLoaded = false;
  Beside loading([&] {
    e.loadContent(p.contentFolder);
    if (!e.content().errors().empty()) return;
    // A recorded or replayed session gets no advert by itself, as the runner does.
    if (p.scripted) e.setAds(std::make_unique<engine::ScriptedAdService>());
    InstallGameServices(e);  // else a window gets the local advert service
    if (o.reducedMotion) engine::Settings::reducedMotion = true;
    if (p.own) scene = editor::PrepareOwnLevel(e, *p.own);
    // A link to a shared level opens on its card, on the menu's MAKE page.
    if (std::string code = LinkedLevelCode(); !code.empty() && scene == 0) {
      editor::MakePage::PendingCode = code;
      game::MenuMater::ActiveScreen = game::MenuMater::kMakeScreen;
    }
    sceneLoaded = e.loadSceneNow(scene);
    ReturnLoadingLeftovers();  // still beside the window opening
  });

  if (!p.window.open({.title = "Trickshot", .width = o.windowWidth, .height = o.windowHeight}, error)) {
    std::cerr << "trickshot: " << error << " (use --headless to play without a window)\n";
    return 1;
  }
  if (o.fullscreen) p.window.toggleFullscreen();
  p.renderer = std::make_unique<engine::Renderer>(p.window.renderer());

  loading.join();
  if (!e.content().errors().empty()) return 1;
  if (!sceneLoaded) {
    std::cerr << "trickshot: scene " << scene << " did not load\n";
    return 1;
  }
  AddGameCommands(p.runner, e);
  ExposeToPage(p.runner);
  p.sound.attach(e.audio());
  // The advert service's card goes over everything (see platform/ui/Overlay.h);
  // a service that is an overlay itself draws its own.
  engine::Overlay* overlay = dynamic_cast<engine::Overlay*>(e.ads());
  if (auto* local = dynamic_cast<engine::LocalAdService*>(e.ads()); local && !overlay)
    overlay = (p.card = std::make_unique<engine::AdCard>(*local)).get();
  p.renderer->overlays.push_back(&p.fade);  // under the advert card
  e.endOfFrameHooks.push_back([&p] { p.fade.watch(p.e); });
  p.renderer->overlays.push_back(&p.banner);  // drawn only: a replay takes no input
  if (overlay) {
    p.renderer->overlays.push_back(overlay);
    p.input.overlays.push_back(overlay);
  }
  // The menu's line about a save file that could not be used: drawn under the
  // card, and given the pointer after it.
  p.saveNotice = std::make_unique<game::SaveNotice>(e);
  p.renderer->overlays.insert(p.renderer->overlays.begin(), p.saveNotice.get());
  p.input.overlays.push_back(p.saveNotice.get());
  p.window.onHidden = [&p] { p.windowHidden(); };

  p.screenshot = !o.screenshot.empty();
  p.lastFrame = o.frames > 0 ? o.frames : p.screenshot ? 1 : -1;
  e.onDraw = [&p] {
    engine::Engine& e = p.e;
    p.sound.setListenerVolume(e.audio().listenerVolume);
    // The page's safe area, from its CSS pixels to the renderer's.
    const engine::ScreenReach safe = engine::page::SafeAreaInsets();
    const engine::Vec2 perPoint = p.window.pixelsPerPoint();
    p.renderer->insets = {safe.left * perPoint.x, safe.right * perPoint.x, safe.top * perPoint.y, safe.bottom * perPoint.y};
    p.renderer->draw(e);
    p.motionLog.frameDrawn(e);
    if (p.screenshot && static_cast<int>(e.frameCount()) == p.lastFrame) {
      std::string why;
      if (!engine::WriteScreenshot(p.window.renderer(), p.options.screenshot, why)) {
        std::cerr << "trickshot: " << why << "\n";
        p.status = 1;
      }
    }
    p.window.present();
    // The sound device opens once the first frame is on screen: opening it,
    // and the threads it starts, held that frame back by about 13 ms on two
    // cores. What the frame asked to play starts then. A page shows its frame
    // only when the animation frame that drew it ends, and there the opening
    // (an audio context, the music's first clip made) took 120 ms in headless
    // Chromium: it waits for the next one, as the sound waits for the
    // player's first tap anyway.
    if (e.frameCount() == kSoundDeviceFrame && !p.options.mute) p.sound.open();  // --mute: no sound device this session
  };

  // A script plays its commands in the window first (screenshots of a given moment).
  if (o.script != "-") {
    std::ifstream in;
    std::string why;
    if (!runner::OpenScript(o.script, in, why)) return std::cerr << "trickshot: " << why << "\n", 2;
    if (int failed = p.runner.run(in, o.script, std::cerr)) return failed;
  }

  if (!o.replay.empty()) {
    // The script's lines go into a recording too, so it says what the window saw.
    p.script.onLine = [&p](const std::string& line) { p.recorder.line(line); };
    p.script.onEnd = [&p](int code) {
      if (code != 0) p.status = code, p.running = false;
    };
    p.script.play(std::move(lines), o.replay);
  }
  return 0;
}

void WindowSession::Parts::deliver(const std::string& line) {
  if (line.rfind("touch move ", 0) == 0) {
    pendingMove = line;
    return;
  }
  deliverPendingMove();
  std::string why;
  if (runner.runLine(line, why)) recorder.line(line);
  else engine::Log::Write("input not delivered: " + line + ": " + why);
}

// A recorded session lets go of what the player held through the runner, so
// the recording says so. What a replay holds is its own until it ends.
void WindowSession::Parts::letGo() {
  deliverPendingMove();
  commands.forgetHeld();
  if (watching()) return;
  for (const auto& line : runner.releaseHeld()) recorder.line(line);
}

void WindowSession::Parts::deliverPendingMove() {
  if (pendingMove.empty()) return;
  std::string line = std::move(pendingMove), why;
  pendingMove.clear();
  if (runner.runLine(line, why)) recorder.line(line);
}

// Hiding the window or leaving the page lets go of everything held and
// pauses a level, as Esc does. Elsewhere Esc goes back a page, so the menu
// is left as it is; a solution on show plays on. It may come between frames.
void WindowSession::Parts::windowHidden() {
  if (scripted) return letGo();
  input.releaseAll();
  if (replay.playing() || e.findAll<game::PauseGame>().empty()) return;
  if (e.time().timeScale == 0.0f) return;  // already paused: Esc would resume
  // During the level's overview the first Esc only ends it; the second pauses.
  for (int tries = 0; tries < 2 && e.time().timeScale != 0.0f; ++tries)
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event key{};
      key.type = type;
      key.key.keysym.sym = SDLK_ESCAPE;
      input.handle(key, renderer->view(), {1, 1}, {1, 1});
    }
}

void WindowSession::Parts::pollInput() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    bool consumed = false;
    switch (window.handle(ev, consumed)) {
      case engine::Window::Event::Quit: running = false; break;
      case engine::Window::Event::FocusLost:
        if (scripted) letGo();
        else input.releaseAll();
        break;
      default: break;  // a resize needs nothing: every frame fits the window anew
    }
    if (consumed) continue;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(window.renderer(), &pw, &ph);
    const engine::Vec2 pixelSize{static_cast<float>(pw), static_cast<float>(ph)};
    if (watching()) {
      // The replay has the game; Escape, or a finger on its banner, hands it back.
      const bool escape = ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE;
      const bool onBanner = ev.type == SDL_FINGERDOWN && ReplayBanner::Covers(renderer->view().pixelToCanvas(
                                                             {ev.tfinger.x * pixelSize.x, ev.tfinger.y * pixelSize.y}));
      if (escape || onBanner) {
        script.stop();
        replay.stop();
      }
      continue;
    }
    const bool key = ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP;
    if (!scripted || (key && !runner.has("keydown"))) {
      input.handle(ev, renderer->view(), window.pixelsPerPoint(), pixelSize);
      continue;
    }
    for (const auto& line : commands.translate(ev, renderer->view(), window.pixelsPerPoint(), pixelSize)) deliver(line);
  }
  deliverPendingMove();
}

bool WindowSession::frame() {
  Parts& p = *p_;
  engine::Engine& e = p.e;
  const auto start = Clock::now();
  p.pollInput();
  if (!p.running) return false;
  // Screenshots, recordings and replays run on the fixed clock of the runner.
  const bool fixedClock = p.screenshot || p.scripted || p.watching();
  e.runFrame(fixedClock ? FramePeriod(e) : std::chrono::duration<double>(start - p.last).count());
  p.last = p.frameStart = start;
  if (p.lastFrame > 0 && static_cast<int>(e.frameCount()) >= p.lastFrame) return false;
  return p.running;
}

double WindowSession::secondsToNextFrame() const {
  if (p_->screenshot) return 0;  // as fast as they can
  const double elapsed = std::chrono::duration<double>(Clock::now() - p_->frameStart).count();
  return std::max(0.0, FramePeriod(p_->e) - elapsed);
}

int WindowSession::finish() {
  p_->recorder.close();
  return p_->status;
}

int RunWindow(const Options& o, const std::string& contentFolder, const editor::OwnLevelPlay* own) {
  if (!DisplayAvailable()) {
    std::cerr << "trickshot: no display found (no DISPLAY or WAYLAND_DISPLAY); use --headless to play without a window\n";
    return 1;
  }
  WindowSession session(o, contentFolder, own);
  if (int code = session.open()) return code;
  engine::RunFrameLoop([&session] { return session.frame(); }, [&session] { return session.secondsToNextFrame(); });
  return session.finish();
}

}  // namespace app
