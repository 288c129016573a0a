// The engine log: plain lines written to stderr and kept in memory so the
// headless runner and the tests can read them back. Any thread may write (the
// window opens while the content loads); Lines() is for one thread at a time.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(const std::string& line);
  // Every line written since the start of the run.
  static const std::vector<std::string>& Lines();
  // Lines written since the last call to TakeNew (the runner's dump uses it).
  static std::vector<std::string> TakeNew();
  static void SetEcho(bool toStderr);
  static bool Contains(const std::string& line);
};

}  // namespace engine
