#include "runner/ScriptPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "runner/Runner.h"
#include "platform/Engine.h"

namespace runner {

ScriptPlayer::ScriptPlayer(engine::Engine& engine, Runner& runner) : engine_(engine), runner_(runner) {
  // The hook outlives the player in the engine's list; it holds the state weakly.
  std::weak_ptr<State> weak = state_;
  engine_.endOfFrameHooks.push_back([this, weak] {
    if (auto s = weak.lock(); s && s->playing) betweenFrames();
  });
}

void ScriptPlayer::play(std::vector<std::string> lines, std::string name) {
  *state_ = State{.playing = true, .lines = std::move(lines), .name = std::move(name)};
  runLines();
}

void ScriptPlayer::betweenFrames() {
  if (!waitingForFrames()) runLines();
}

// Counts down the frames of the current `frames` or `seconds` line; true while
// another frame must run before the next line.
bool ScriptPlayer::waitingForFrames() {
  State& s = *state_;
  if (s.framesLeft > 0 && --s.framesLeft > 0) return true;
  if (s.secondsGoal >= 0) {
    // As the runner does: unscaled seconds in frames of 1 / target rate, read before each frame.
    if (s.secondsRun + 1e-9 < s.secondsGoal) {
      s.secondsRun += 1.0 / std::max(1, engine_.time().targetFrameRate);
      return true;
    }
    s.secondsGoal = -1;
  }
  return false;
}

void ScriptPlayer::runLines() {
  State& s = *state_;
  while (s.playing && s.next < s.lines.size()) {
    const size_t number = ++s.next;
    const std::string& line = s.lines[number - 1];
    auto words = SplitWords(line);
    std::string why;
    if (!words.empty() && (words[0] == "frames" || words[0] == "seconds")) {
      // Counted here, frame by frame; the checks are the runner's own.
      double n = -1;
      char* rest = nullptr;
      if (words.size() == 2) n = std::strtod(words[1].c_str(), &rest);
      const bool frames = words[0] == "frames";
      if (!rest || *rest || !(n >= 0) || (frames && (n != static_cast<double>(static_cast<long>(n)) || n > 1e7)) ||
          (!frames && n > 1e6)) {
        std::cerr << s.name << ":" << number << ": " << line << "\n  expected "
                  << (frames ? "frames N (N >= 0)" : "seconds S (S >= 0)") << "\n";
        return end(2);
      }
      if (frames) {
        s.framesLeft = static_cast<long>(n);
        if (s.framesLeft > 0) return;
      } else {
        s.secondsGoal = n, s.secondsRun = 0;
        if (waitingForFrames()) return;
      }
      continue;
    }
    if (!runner_.runLine(line, why)) {
      std::cerr << s.name << ":" << number << ": " << line << "\n  " << why << "\n";
      return end(2);
    }
    if (onLine && !words.empty() && words[0][0] != '#') onLine(line);
  }
  if (s.playing) end(0);
}

void ScriptPlayer::stop() {
  if (!state_->playing) return;
  state_->playing = false;
  letGo();
}

void ScriptPlayer::end(int code) {
  state_->playing = false;
  letGo();
  if (onEnd) onEnd(code);
}

// The player takes over with nothing held: a key a script left down would
// slide the aim on by itself. The lines go to a recording as any other.
void ScriptPlayer::letGo() {
  for (const auto& line : runner_.releaseHeld())
    if (onLine) onLine(line);
}

bool ReadScript(const std::string& path, std::vector<std::string>& lines, std::string& why) {
  std::ifstream in;
  if (!OpenScript(path, in, why)) return false;
  std::string line;
  size_t bytes = 0;
  for (ScriptLine got; (got = ReadScriptLine(in, line)) != ScriptLine::End;) {
    if (got == ScriptLine::TooLong) return why = TooLongLine(path, lines.size() + 1), false;
    // The whole replay is held in memory: an endless input of short lines stops here.
    if ((bytes += line.size() + 1) > kMaxReplayBytes)
      return why = path + ": longer than " + std::to_string(kMaxReplayBytes >> 20) + " MB, more than a replay holds", false;
    if (lines.empty()) StripByteOrderMark(line);
    lines.push_back(line);
  }
  return true;
}

int ScriptStartScene(const std::vector<std::string>& lines) {
  if (lines.empty()) return -1;
  auto words = SplitWords(lines[0]);
  if (words.size() != 3 || words[0] != "#" || words[1] != "scene") return -1;
  char* end = nullptr;
  long n = std::strtol(words[2].c_str(), &end, 10);
  return end && !*end && n >= 0 && n < 1000000 ? static_cast<int>(n) : -1;
}

}  // namespace runner
