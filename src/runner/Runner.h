// The headless runner: plays the game from a script of line commands and
// prints JSON dumps. Deterministic: the same script gives the same output.
#pragma once

#include <functional>
#include <fstream>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Content.h"

namespace engine {
class Engine;
}

namespace runner {

class Runner {
 public:
  // A command gets its words after the name; it returns false with a reason.
  using Command = std::function<bool(const std::vector<std::string>& args, std::string& why)>;

  Runner(engine::Engine& engine, std::ostream& out);
  void addCommand(const std::string& name, const std::string& usage, Command command);
  bool has(const std::string& name) const { return commands_.count(name) > 0; }
  // Runs every line; returns 0, or 2 after the first bad line (reported on `err`).
  // A line longer than kMaxLineBytes is a bad line; no more of it is read (see ReadScriptLine).
  // `linesBefore` lines of the script were read and run already (for the line numbers).
  int run(std::istream& script, const std::string& scriptName, std::ostream& err, int linesBefore = 0);
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  // Runs one line; false with a reason.
  bool runLine(const std::string& line, std::string& why);
  engine::Json dump();
  std::string usage() const;

  // A command family that holds input (keys, a finger) says how to let go of
  // it, as the lines of its own commands. This is the one account of what is
  // held: a replay's end and a window losing the focus both let go through it.
  using Releaser = std::function<std::vector<std::string>()>;
  void addReleaser(Releaser releaser) { releasers_.push_back(std::move(releaser)); }
  // Lets go of everything held by running those lines; returns the lines run.
  std::vector<std::string> releaseHeld();

 private:
  struct Entry {
    std::string usage;
    Command command;
  };
  engine::Engine& engine_;
  std::ostream& out_;
  std::map<std::string, Entry> commands_;
  std::vector<Releaser> releasers_;
};

// Opens a script file for run(); false with the line to print when it is a
// folder or cannot be opened.
bool OpenScript(const std::string& path, std::ifstream& in, std::string& why);

// One line of a script without its newline (or "\r\n"). A line longer than
// Runner::kMaxLineBytes is read no further, so that an endless line
// (/dev/zero) never fills the memory.
enum class ScriptLine { Read, End, TooLong };
ScriptLine ReadScriptLine(std::istream& in, std::string& line);
// A script's first line without the UTF-8 byte order mark some editors put there.
void StripByteOrderMark(std::string& firstLine);
// What is said of such a line: "NAME:N: a line longer than 65536 bytes".
std::string TooLongLine(const std::string& scriptName, size_t number);

// The dump's text: indented JSON, arrays of plain values on one line.
std::string FormatDump(const engine::Json& j);

// Splits a line into words; "quoted words" may hold spaces.
std::vector<std::string> SplitWords(const std::string& line);
// One word of a line, as SplitWords reads it back: "Left Shift" in quotes.
std::string LineWord(const std::string& word);

}  // namespace runner
