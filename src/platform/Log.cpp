/*
 * Keeps lines in one process-wide list; TakeNew only moves a cursor over it, so lines already
 * taken still show in Lines and Contains.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::vector<std::string> lines;
  size_t taken = 0;
  bool echo = true;
  std::mutex lock;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(const std::string& line) {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  s.lines.push_back(line);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
}

// The reference outlives any lock that could be taken here, so no other thread may write while it
// is read.
const std::vector<std::string>& Log::Lines() { return State().lines; }

std::vector<std::string> Log::TakeNew() {
  auto& s = State();
  std::lock_guard<std::mutex> hold(s.lock);
  // With 5 lines and taken at 3, this copies indexes 3 and 4.
  std::vector<std::string> out(s.lines.begin() + static_cast<long>(s.taken), s.lines.end());
  s.taken = s.lines.size();
  return out;
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard<std::mutex> hold(State().lock);
  State().echo = toStderr;
}

bool Log::Contains(const std::string& line) {
  std::lock_guard<std::mutex> hold(State().lock);
  const auto& l = State().lines;
  return std::find(l.begin(), l.end(), line) != l.end();
}

}  // namespace engine
