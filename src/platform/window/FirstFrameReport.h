// A program that starts the game and wants to know when its first frame is
// on screen (the start-up benchmark) names a file descriptor in the
// environment variable TRICKSHOT_FIRST_FRAME_FD; right after the first
// present, the monotonic clock's time in nanoseconds is written to it as
// decimal text and the descriptor is closed. Without the variable nothing
// happens.
#pragma once

namespace engine {

inline constexpr const char* kFirstFrameFdVariable = "TRICKSHOT_FIRST_FRAME_FD";

// Call after every present: only the first one reports.
void ReportFirstFrame();

}  // namespace engine
