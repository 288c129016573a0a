// Runs the built trickshot executable with arguments and a standard input,
// in a fresh data folder, and collects its exit code and output.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/Probes.h"

namespace probe {

struct PlayResult {
  int code = -1;
  std::string out, err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The dumps a runner printed, in order (each ends with a "}" line of its own).
inline std::vector<engine::Json> Dumps(const std::string& out) {
  std::vector<engine::Json> dumps;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find("\n}\n", at);
    if (end == std::string::npos) break;
    dumps.push_back(engine::Json::parse(out.substr(at, end + 2 - at), nullptr, false));
    at = end + 3;
  }
  return dumps;
}

// The object at `path` in a dump; null when the dump has none.
inline engine::Json DumpedObject(const engine::Json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

// Whether the object at `path` is active in a dump; false when the dump has none.
inline bool Active(const engine::Json& dump, const std::string& path) {
  engine::Json o = DumpedObject(dump, path);
  return !o.is_null() && o["active"].get<bool>();
}

inline PlayResult Play(const std::vector<std::string>& args, const std::string& input = "") {
  TempContent io;  // a scratch folder: standard streams and the data folder
  io.write("stdin", input);
  std::string cmd = ShellQuote(TRICKSHOT_BINARY);
  bool hasDataDir = false;
  for (const auto& a : args) {
    cmd += " " + ShellQuote(a);
    hasDataDir = hasDataDir || a == "--data-dir";
  }
  if (!hasDataDir) cmd += " --data-dir " + ShellQuote(io.folder() + "/data");
  cmd += " < " + ShellQuote(io.folder() + "/stdin") + " > " + ShellQuote(io.folder() + "/stdout") + " 2> " +
         ShellQuote(io.folder() + "/stderr");
  // No window, no sound device: the runner needs neither.
  cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + cmd;
  int status = std::system(cmd.c_str());
  PlayResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(io.folder() + "/stdout");
  r.err = ReadAll(io.folder() + "/stderr");
  return r;
}

}  // namespace probe
