// The game's window: SDL video, a resizable window with its SDL renderer
// (hardware when there is one, else software), fullscreen on F11, and the
// window events (close quits, resize and focus are reported; hiding is
// reported at once, even between frames).
#pragma once

#include <functional>
#include <string>

#include <SDL.h>

#include "platform/Math.h"

namespace engine {

struct WindowSettings {
  std::string title = "Trickshot";
  int width = 540, height = 960;  // window points
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Returns false (with a reason in `error`) when there is no display.
  bool open(const WindowSettings& settings, std::string& error);
  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // What a window event means for the game loop.
  enum class Event { None, Quit, FocusLost, Resized };
  // Handles quit, window and the F11 key; anything else is left for input (None).
  Event handle(const SDL_Event& e, bool& consumed);
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Renderer pixels per window point (2 on a high-density display).
  Vec2 pixelsPerPoint() const;
  void present();
  // Called as soon as the window is hidden (minimised; in a browser, the page
  // left), before the next frame, which a hidden page may never run.
  std::function<void()> onHidden;

 private:
  static int WatchHidden(void* window, SDL_Event* e);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
};

}  // namespace engine
