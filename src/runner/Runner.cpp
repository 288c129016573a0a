/*
 * Turns lines of text into actions on one engine and reports its state as JSON. run() reads a
 * script line by line and hands each to runLine(), which splits it into words, finds the command
 * by the first word and passes it the rest. The constructor registers the built-in commands, and
 * other families add theirs through the same map. A command that fails leaves its reason in `why`,
 * and run() stops there with the script's name and line number. Since the engine carries over
 * between lines, each command acts on what the earlier ones left.
 */
#include "runner/Runner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>

#include "platform/Binding.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"

namespace runner {

using engine::Json;

// Quotes only switch the splitting off and on, so they can open or close in the middle of a word:
// `a "b c"d` gives `a` and `b cd`. An unclosed quote runs to the end of the line.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool quoted = false, have = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
      // Marks a word as begun even when nothing follows inside the quotes, so `""` yields an empty
      // word instead of vanishing.
      have = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (have) words.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += ch;
      have = true;
    }
  }
  if (have) words.push_back(cur);
  return words;
}

std::string LineWord(const std::string& word) {
  return word.find_first_of(" \t") == std::string::npos ? word : "\"" + word + "\"";
}

// Indented like dump(2), but an array of plain values stays on one line: the
// progress record's hundred flags would otherwise take a hundred lines each.
static void Format(const Json& j, int depth, std::string& out) {
  // `pad` indents the children and `end` the closing bracket: at depth 1 they are four and two
  // spaces.
  const std::string pad(static_cast<size_t>(depth + 1) * 2, ' '), end(static_cast<size_t>(depth) * 2, ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // The key goes through Json so that it is quoted and escaped like any string value.
      out += pad + Json(it.key()).dump() + ": ";
      Format(it.value(), depth + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += end + "}";
  } else if (j.is_array() && std::any_of(j.begin(), j.end(), [](const Json& x) { return x.is_structured(); })) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Format(j[i], depth + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += end + "]";
  } else if (j.is_array()) {
    // Empty arrays come here too and give `[]`; an empty object falls through to dump() below.
    out += "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    out += j.dump();
  }
}

std::string FormatDump(const Json& j) {
  std::string out;
  Format(j, 0, out);
  return out;
}

// Accepts only a word that is a number to its end: `12x` stops after two characters and fails. A
// word without digits, or a number too large for long, makes stol throw, which also counts as
// false. `out` may have been written even when the result is false.
static bool ParseInt(const std::string& s, long& out) {
  try {
    size_t used = 0;
    out = std::stol(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

static bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    // stod also reads `inf` and `nan`; the finite check turns them away before a range test sees
    // them.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Word i as an operation's argument; a quoted empty word is the empty string.
static engine::Arg ArgAt(const std::vector<std::string>& words, size_t i) {
  if (i >= words.size()) return {};
  if (words[i].empty()) return {engine::Json("")};
  return engine::Arg::FromText(words[i]);
}

// Splits at the first dot, so `A.B.C` gives `A` and `B.C`. A missing dot or an empty side returns
// false and leaves both outputs untouched.
static bool SplitClassMember(const std::string& s, std::string& cls, std::string& member) {
  auto dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
  cls = s.substr(0, dot);
  member = s.substr(dot + 1);
  return true;
}

// The built-in commands capture `this`, so the runner must stay at its address while they can be
// called, and the engine and the output stream must outlive it.
Runner::Runner(engine::Engine& e, std::ostream& out) : engine_(e), out_(out) {
  addCommand("frames", "frames N", [this](const auto& a, std::string& why) {
    long n;
    // The order matters: `n` has no value until ParseInt succeeds. The upper bound also keeps the
    // cast to int from losing anything.
    if (a.size() != 1 || !ParseInt(a[0], n) || n < 0 || n > 10000000) return why = "expected frames N (N >= 0)", false;
    engine_.runFrames(static_cast<int>(n));
    return true;
  });
  addCommand("seconds", "seconds S", [this](const auto& a, std::string& why) {
    double s;
    if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0 || s > 1e6) return why = "expected seconds S (S >= 0)", false;
    // Unscaled seconds in frames of 1 / target rate; the rate may change on the way.
    double elapsed = 0;
    // Runs whole frames until the time is covered: at 60 frames a second, 0.02 takes two frames
    // and 0 takes none. The small tolerance keeps rounding in the sum from adding a frame when S
    // is an exact number of frames.
    while (elapsed + 1e-9 < s) {
      elapsed += 1.0 / std::max(1, engine_.time().targetFrameRate);
      engine_.runFrame();
    }
    return true;
  });
  addCommand("load", "load N", [this](const auto& a, std::string& why) {
    long n;
    if (a.size() != 1 || !ParseInt(a[0], n) || n < 0 || n > 1000000) return why = "expected load N (a build index)", false;
    if (!engine_.loadSceneNow(static_cast<int>(n))) return why = "scene " + a[0] + " did not load (see log)", false;
    return true;
  });
  auto buttonCommand = [this](void (engine::Button::*fn)()) {
    return [this, fn](const std::vector<std::string>& a, std::string& why) {
      if (a.size() != 1) return why = "expected one object path", false;
      engine::Object* o = engine_.find(a[0]);
      if (!o) return why = "no object at " + a[0], false;
      auto* b = o->component<engine::Button>();
      if (!b) return why = a[0] + " has no Button", false;
      (b->*fn)();  // does nothing while the button is not interactable
      return true;
    };
  };
  addCommand("click", "click PATH", buttonCommand(&engine::Button::click));
  addCommand("press", "press PATH", buttonCommand(&engine::Button::press));
  addCommand("release", "release PATH", buttonCommand(&engine::Button::release));
  addCommand("call", "call [PATH] Class.Operation [ARG]", [this](const auto& a, std::string& why) {
    if (a.empty()) return why = "expected call [PATH] Class.Operation [ARG]", false;
    std::string cls, op;
    // An argument is given exactly when the operation takes one.
    auto argFits = [&](bool takesArg, bool given) {
      if (takesArg == given) return true;
      why = cls + "." + op + (takesArg ? " needs an argument" : " takes no argument");
      return false;
    };
    const auto& registry = engine::Registry::Get();
    // A class-wide call has no path: its first word is Class.Operation.
    if (SplitClassMember(a[0], cls, op) && registry.find(cls) && registry.find(cls)->classOperation(op)) {
      if (a.size() > 2) return why = "too many words", false;
      if (!argFits(registry.find(cls)->classOperation(op)->takesArg, a.size() > 1)) return false;
      return engine::InvokeClassOperation(cls, op, ArgAt(a, 1), why);
    }
    if (a.size() < 2 || a.size() > 3 || !SplitClassMember(a[1], cls, op))
      return why = "expected call PATH Class.Operation [ARG]", false;
    engine::Object* o = engine_.find(a[0]);
    if (!o) return why = "no object at " + a[0], false;
    // For an unknown class or operation the argument check is skipped, and the result and reason
    // are left to InvokeOperation.
    const auto* info = registry.find(cls) ? registry.find(cls)->operation(op) : nullptr;
    if (info && !argFits(info->takesArg, a.size() > 2)) return false;
    return engine::InvokeOperation(*o, cls, op, ArgAt(a, 2), why);
  });
  addCommand("set", "set Class.Field[I] VALUE", [](const auto& a, std::string& why) {
    if (a.size() != 2) return why = "expected set Class.Field VALUE", false;
    std::string name = a[0];
    long index = -1;
    if (auto open = name.find('['); open != std::string::npos) {
      // For `Class.Field[3]` the bracket is at 11 and the length is 14, so one character, `3`, is
      // parsed. Empty brackets fail in ParseInt. Without brackets the index stays -1.
      if (name.back() != ']' || !ParseInt(name.substr(open + 1, name.size() - open - 2), index) || index < 0)
        return why = "bad index in " + name, false;
      name = name.substr(0, open);
    }
    std::string cls, field;
    if (!SplitClassMember(name, cls, field)) return why = "expected Class.Field", false;
    const auto* c = engine::Registry::Get().find(cls);
    const auto* f = c ? c->field(field) : nullptr;
    if (!f) return why = "no class-wide field " + name, false;
    return f->set(ArgAt(a, 1).value, index, why);
  });
  addCommand("dump", "dump", [this](const auto& a, std::string& why) {
    if (!a.empty()) return why = "dump takes no words", false;
    out_ << FormatDump(dump()) << "\n";
    out_.flush();
    return true;
  });
}

void Runner::addCommand(const std::string& name, const std::string& usage, Command command) {
  // Registering a name again replaces the earlier command and its usage.
  commands_[name] = {usage, std::move(command)};
}

std::string Runner::usage() const {
  std::string s;
  for (const auto& [name, e] : commands_) s += "  " + e.usage + "\n";
  return s;
}

bool Runner::runLine(const std::string& line, std::string& why) {
  auto words = SplitWords(line);
  // Blank lines and comments succeed without doing anything. A quoted empty first word is safe to
  // index, as it reads the terminating zero, and ends as an unknown command.
  if (words.empty() || words[0][0] == '#') return true;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) {
    why = "unknown command \"" + words[0] + "\"";
    return false;
  }
  words.erase(words.begin());
  return it->second.command(words, why);
}

ScriptLine ReadScriptLine(std::istream& in, std::string& line) {
  constexpr int kEnd = std::char_traits<char>::eof();
  line.clear();
  std::streambuf* buf = in.rdbuf();
  int c = buf->sbumpc();
  // End means that not one byte was left. A last line without a newline is still returned as Read,
  // and the next call gives End.
  if (c == kEnd) return ScriptLine::End;
  for (; c != kEnd && c != '\n'; c = buf->sbumpc()) {
    // The limit counts the text, not its line ending: after 65536 bytes a `\r` is let through only
    // when `\n` follows, and is then removed below.
    if (line.size() == Runner::kMaxLineBytes && !(c == '\r' && buf->sgetc() == '\n')) return ScriptLine::TooLong;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return ScriptLine::Read;
}

void StripByteOrderMark(std::string& firstLine) {
  if (firstLine.rfind("\xEF\xBB\xBF", 0) == 0) firstLine.erase(0, 3);
}

std::string TooLongLine(const std::string& scriptName, size_t number) {
  return scriptName + ":" + std::to_string(number) + ": a line longer than " + std::to_string(Runner::kMaxLineBytes) +
         " bytes";
}

std::vector<std::string> Runner::releaseHeld() {
  std::vector<std::string> ran;
  for (const auto& releaser : releasers_)
    for (const auto& line : releaser()) {
      std::string why;
      // A line that fails is left out of the result, so a recording made from it holds only lines
      // that ran.
      if (runLine(line, why)) ran.push_back(line);
    }
  return ran;
}

bool OpenScript(const std::string& path, std::ifstream& in, std::string& why) {
  std::error_code ec;
  // Checked before opening, because some systems let a folder be opened as a file and fail only on
  // reading.
  if (std::filesystem::is_directory(path, ec)) return why = path + ": a folder, not a script", false;
  in.open(path);
  if (!in) return why = path + ": cannot be opened", false;
  return true;
}

int Runner::run(std::istream& script, const std::string& scriptName, std::ostream& err, int linesBefore) {
  std::string line;
  int number = linesBefore;
  for (ScriptLine got; (got = ReadScriptLine(script, line)) != ScriptLine::End;) {
    // Counting starts after `linesBefore`: with 3, the first line read here is number 4 and no
    // byte order mark is looked for.
    if (++number == 1) StripByteOrderMark(line);
    if (got == ScriptLine::TooLong) {
      err << TooLongLine(scriptName, static_cast<size_t>(number)) << "\n";
      return 2;
    }
    std::string why;
    if (!runLine(line, why)) {
      err << scriptName << ":" << number << ": " << line << "\n  " << why << "\n";
      return 2;
    }
  }
  return 0;
}

// `shown` is written only for objects whose place on screen differs from their position; a reader
// of the dump takes its absence to mean they are equal.
Json Runner::dump() {
  Json d;
  d["scene"] = engine_.activeSceneIndex();
  d["frame"] = engine_.frameCount();
  const auto& t = engine_.time();
  d["time"] = {{"scale", engine::FloatToJson(t.timeScale)},
               {"step", engine::FloatToJson(t.fixedDeltaTime)},
               {"frameRate", t.targetFrameRate}};
  Json state = Json::object();
  // Keys have the form `Class.Field`, the same name the `set` command takes.
  for (const auto& [name, cls] : engine::Registry::Get().classes())
    for (const auto& f : cls.fields) state[name + "." + f.name] = f.get();
  d["state"] = state;
  Json objects = Json::array();
  for (engine::Object* o : engine_.allObjects()) {
    auto p = o->position();
    Json object = {{"path", o->path()},
                   {"tag", o->tag()},
                   {"active", o->active()},
                   {"position", {engine::FloatToJson(p.x), engine::FloatToJson(p.y), engine::FloatToJson(p.z)}}};
    // A piece of the interface held to the edges of a screen wider or taller than the canvas shows elsewhere.
    if (const engine::Vec2 shown = engine::Anchor::Shown(*o); shown != p.xy())
      object["shown"] = {engine::FloatToJson(shown.x), engine::FloatToJson(shown.y)};
    objects.push_back(std::move(object));
  }
  d["objects"] = objects;
  d["log"] = engine::Log::TakeNew();
  return d;
}

}  // namespace runner
