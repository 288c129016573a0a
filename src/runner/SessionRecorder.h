// Writes a window session as a runner script: `# scene N` first, then each
// line the window delivered, with `frames N` for the frames between them.
// Written as it goes, so a session that ends abruptly still leaves its script.
#pragma once

#include <fstream>
#include <string>

namespace runner {

class SessionRecorder {
 public:
  // False with a reason when the file cannot be written.
  bool open(const std::string& path, int startScene, std::string& why);
  bool recording() const { return out_.is_open(); }
  void line(const std::string& line);
  void frameRan() { ++frames_; }
  // Writes the frames since the last line.
  void close();

 private:
  void flushFrames();
  std::ofstream out_;
  long frames_ = 0;
};

}  // namespace runner
