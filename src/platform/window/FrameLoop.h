// The window's frame loop: calls `frame` once a frame until it returns false.
// On a desktop it is a plain loop that sleeps `wait()` seconds after each
// frame (0 or less: no sleep). In a browser the page's animation frames drive
// it instead and the call never returns; the caller's locals stay alive for
// the frames that follow.
#pragma once

#include <functional>

namespace engine {

void RunFrameLoop(std::function<bool()> frame, std::function<double()> wait);

}  // namespace engine
