/*
 * Owns the SDL video subsystem, window and renderer, and sorts SDL events for the game loop.
 * Events arrive by two paths: handle gets those the loop passes in, while WatchHidden is called by
 * SDL as an event is queued. open must succeed before the other calls that use the window or
 * renderer; if it fails partway, the destructor releases whatever was created.
 */
#include "platform/window/Window.h"

#include "platform/Log.h"
#include "platform/window/FirstFrameReport.h"

namespace engine {

Window::~Window() {
  // The watch goes first, so that no event raised while the window is torn down calls onHidden.
  // The renderer must then go before its window.
  if (window_) SDL_DelEventWatch(&Window::WatchHidden, this);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::open(const WindowSettings& s, std::string& error) {
  // SDL reads this hint when a texture is created, so it has to be set before any texture exists.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // rotated labels stay smooth
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("the window cannot be opened: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 100, 100);
  SDL_AddEventWatch(&Window::WatchHidden, this);
  // No vsync: the frame limiter keeps the game's own target rate.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) {
    Log::Write(std::string("window: no hardware renderer (") + SDL_GetError() + "), drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return false;
  }
  return true;
}

void Window::present() {
  SDL_RenderPresent(renderer_);
  ReportFirstFrame();
}

int Window::WatchHidden(void* window, SDL_Event* e) {
  auto* self = static_cast<Window*>(window);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN && self->onHidden) self->onHidden();
  // SDL ignores the result of an event watch; the event still reaches the queue.
  return 0;
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2 Window::pixelsPerPoint() const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  // Falls back to 1:1 when a size is unknown or zero, which also avoids dividing by zero.
  // Otherwise 540 points across 1080 pixels gives 2.
  if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {1, 1};
  return {static_cast<float>(pw) / ww, static_cast<float>(ph) / wh};
}

Window::Event Window::handle(const SDL_Event& e, bool& consumed) {
  consumed = false;
  switch (e.type) {
    case SDL_QUIT:
      consumed = true;
      return Event::Quit;
    case SDL_WINDOWEVENT:
      // Window events are consumed even when they mean nothing to the loop.
      consumed = true;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Event::Quit;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Event::FocusLost;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Event::Resized;
      return Event::None;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11) {
        consumed = true;
        // Holding F11 sends repeats; they are consumed but must not flip the mode again.
        if (!e.key.repeat) toggleFullscreen();
      }
      return Event::None;
    case SDL_KEYUP:
      consumed = e.key.keysym.sym == SDLK_F11;
      return Event::None;
    default:
      return Event::None;
  }
}

}  // namespace engine
