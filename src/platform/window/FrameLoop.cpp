#include "platform/window/FrameLoop.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {
std::function<bool()>& PageFrame() {
  static std::function<bool()> frame;
  return frame;
}
}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<double()>) {
  PageFrame() = std::move(frame);
  // 0 frames a second: one frame per animation frame of the page. The last
  // argument throws out of this call without unwinding the caller's stack.
  emscripten_set_main_loop(
      [] {
        static bool first = true;
        const bool more = PageFrame()();
        // The page's clock at the end of the first frame drawn (milliseconds since the page opened).
        if (first) EM_ASM(Module.firstFrameTime = performance.now(); if (Module.onFirstFrame) Module.onFirstFrame());
        first = false;
        if (!more) emscripten_cancel_main_loop();
      },
      0, 1);
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<double()> wait) {
  while (frame()) {
    const double seconds = wait();
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

#endif

}  // namespace engine
