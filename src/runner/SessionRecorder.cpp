/*
 * Frames are only counted as they run; the count is written as one `frames N` line ahead of the
 * next line or at close, so waits and lines keep their order.
 */
#include "runner/SessionRecorder.h"

namespace runner {

bool SessionRecorder::open(const std::string& path, int startScene, std::string& why) {
  out_.open(path, std::ios::trunc);
  if (!out_) return why = path + ": cannot be written", false;
  out_ << "# scene " << startScene << "\n";
  out_.flush();
  return true;
}

void SessionRecorder::flushFrames() {
  // Lines delivered within one frame get no `frames 0` between them.
  if (frames_ > 0) out_ << "frames " << frames_ << "\n";
  frames_ = 0;
}

void SessionRecorder::line(const std::string& line) {
  if (!recording()) return;
  flushFrames();
  out_ << line << "\n";
  out_.flush();
}

void SessionRecorder::close() {
  if (!recording()) return;
  flushFrames();
  out_.close();
}

}  // namespace runner
