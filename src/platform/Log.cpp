#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::vector<std::string> lines;
  size_t taken = 0;
  bool echo = true;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(const std::string& line) {
  auto& s = State();
  s.lines.push_back(line);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
}

const std::vector<std::string>& Log::Lines() { return State().lines; }

std::vector<std::string> Log::TakeNew() {
  auto& s = State();
  std::vector<std::string> out(s.lines.begin() + static_cast<long>(s.taken), s.lines.end());
  s.taken = s.lines.size();
  return out;
}

void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

bool Log::Contains(const std::string& line) {
  const auto& l = State().lines;
  return std::find(l.begin(), l.end(), line) != l.end();
}

}  // namespace engine
