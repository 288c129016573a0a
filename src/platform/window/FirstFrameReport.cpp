/*
 * Writes the time of the first call to a descriptor named by the environment, and does nothing on
 * platforms other than Linux.
 */
#include "platform/window/FirstFrameReport.h"

#include <cstdlib>
#include <ctime>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace engine {

void ReportFirstFrame() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  static bool reported = false;
  if (reported) return;
  // Set before the checks, so a missing or bad value is not looked up again every frame.
  reported = true;
  const char* value = std::getenv(kFirstFrameFdVariable);
  if (!value || !*value) return;
  char* end = nullptr;
  const long fd = std::strtol(value, &end, 10);
  // Trailing characters, as in "7x", rule the value out.
  if (*end != '\0' || fd < 3 || fd > 1 << 20) return;  // never the standard streams
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string text = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  if (write(static_cast<int>(fd), text.data(), text.size()) < 0) {
    // Nobody is listening any more; the game goes on.
  }
  close(static_cast<int>(fd));
#endif
}

}  // namespace engine
