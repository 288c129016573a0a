// The game in a window: the engine's loop at the target frame rate, drawn
// and played with SDL. With --screenshot FILE it runs --frames N frames (1 if
// not given) on a fixed clock, writes the last one as a PNG and quits; with
// --frames alone it quits after N frames.
#pragma once

#include <string>

#include "app/Options.h"

namespace app {

int RunWindow(const Options& options, const std::string& contentFolder);

}  // namespace app
