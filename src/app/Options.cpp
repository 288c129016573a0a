/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the
 * usage text. Each branch either sets a flag or first takes the next argument through a shared
 * helper and then checks it where needed, with numbers going through one strict converter. The
 * first bad argument ends the pass with a message and no options. Combinations of options are not
 * checked here, and an option given twice keeps the later value.
 */
#include "app/Options.h"

#include <cstdio>
#include <vector>

namespace app {

// std::stol stops at the first character that is no digit, so the count of characters used must
// equal the length: "12x" uses 2 of 3 and fails. It throws on text without a number, such as an
// empty string, and on overflow; both become false. `out` is written only on success.
static bool ToInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(s, &used);
    if (used != s.size() || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves the loop index past it, so it is not read as
    // an option itself. Whatever follows is taken, even a word starting with dashes: in `--record
    // --mute` the file is named "--mute" and the mute flag stays false. With nothing left, it sets
    // the message and the caller returns nullopt.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--mute") o.mute = true;
    else if (a == "--record") {
      if (!value(o.record)) return std::nullopt;
    } else if (a == "--replay") {
      if (!value(o.replay)) return std::nullopt;
    } else if (a == "--import-save") {
      if (!value(o.importSave)) return std::nullopt;
      // The comma operator sets the message first and then yields nullopt as the return value; the
      // checks below use the same form.
      if (o.importSave.empty()) return error = "--import-save expects a save file, not an empty name", std::nullopt;
    } else if (a == "--level") {
      if (!value(o.level)) return std::nullopt;
    } else if (a == "--share") {
      if (!value(o.share)) return std::nullopt;
    } else if (a == "--headless") o.headless = true;
    else if (a == "--check") o.check = true;
    else if (a == "--verify") o.verify = true;
    else if (a == "--reduced-motion") o.reducedMotion = true;
    else if (a == "--write-solutions") o.writeSolutions = true;
    else if (a == "--verify-one") {
      if (!value(v)) return std::nullopt;
      // Negative numbers are refused because -1 is the field's initial value, which stands for the
      // option not being given.
      if (!ToInt(v, o.verifyOne) || o.verifyOne < 0) return error = "--verify-one expects a build index", std::nullopt;
    } else if (a == "--prove") {
      if (!value(o.prove)) return std::nullopt;
    } else if (a == "--gun") {
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, o.gun) || o.gun < 1 || o.gun > 12) return error = "--gun expects a gun id from 1 to 12", std::nullopt;
    } else if (a == "--win-only") {
      o.winOnly = true;
    } else if (a == "--trials") {
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, o.trials) || o.trials < 1) return error = "--trials expects a number of trials, 1 or more", std::nullopt;
    } else if (a == "--scene") {
      int n;
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, n) || n < 0) return error = "--scene expects a build index, not \"" + v + "\"", std::nullopt;
      // Parsed into a local first, since the field is optional: left unset, it stays distinct from
      // an explicit 0.
      o.scene = n;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
      // Since the default script is also "-", only this flag tells `--script -` from no option at
      // all.
      o.scriptGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) return error = "--data-dir expects a folder, not an empty name", std::nullopt;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      // SDL opens no window wider or taller than 16384 pixels.
      auto fits = [](int side) { return side >= 100 && side <= 16384; };
      // The missing x is tested first, so both substr calls get a real position. For "540x960" x
      // is 3, giving "540" and "960"; "540x960x2" leaves "960x2", which ToInt refuses. The sizes
      // are tested by fits only after both conversions succeeded.
      if (x == std::string::npos || !ToInt(v.substr(0, x), o.windowWidth) || !ToInt(v.substr(x + 1), o.windowHeight) ||
          !fits(o.windowWidth) || !fits(o.windowHeight))
        return error = "--window expects WIDTHxHEIGHT (at least 100x100, at most 16384x16384), not \"" + v + "\"",
               std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, o.frames) || o.frames < 0) return error = "--frames expects a count, not \"" + v + "\"", std::nullopt;
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

// The defaults named here (540x960, "-" for the script) repeat the initial values in Options, so a
// change to one needs the same change in the other. The pieces are joined into one string, so each
// line carries its own newline.
std::string OptionsHelp() {
  return
      "usage: trickshot [options]\n"
      "  (no options)          play in a window, starting at the menu\n"
      "  --window WxH          window size in pixels (default 540x960)\n"
      "  --scene N             start at the scene with build index N (default 0, the menu)\n"
      "  --data-dir DIR        folder of the save file (default $XDG_DATA_HOME/trickshot,\n"
      "                        else ~/.local/share/trickshot; or set TRICKSHOT_DATA_DIR)\n"
      "  --content DIR         content folder (default: the game's content/)\n"
      "  --headless            no window: run the line commands of --script\n"
      "  --script FILE|-       runner script, - for standard input (default -)\n"
      "  --fullscreen          start full screen (F11 toggles it)\n"
      "  --mute                no sound this session (the saved mute setting stays as it is)\n"
      "  --record FILE         write the session as a runner script (replay it with --replay\n"
      "                        or --headless --script FILE)\n"
      "  --replay FILE         play a runner script in the window, at normal speed\n"
      "  --import-save FILE    take a save file (player.kys from another device) as the progress,\n"
      "                        keeping the one it replaces as player.kys.before-import-N\n"
      "  --screenshot FILE     write a PNG of the window after --frames N frames, then quit\n"
      "  --frames N            frames to run before the screenshot (alone: quit after N frames)\n"
      "  --reduced-motion      no camera shake, flashes or fades in this session\n"
      "  --check               check every content file and exit (non-zero on errors)\n"
      "  --verify              prove every level winnable (with --scene N: one level,\n"
      "                        with --level FILE: that level file)\n"
      "  --level CODE|FILE     play a share code or a level file (with --headless or\n"
      "                        --script: headless); the progress record stays as it is\n"
      "  --share FILE          print the share code of a level file\n"
      "  --write-solutions     with --verify: write each level's solution to content/solutions/NN.txt\n"
      "  --verify-one N        (used by --verify) verify scene N here, print the result as JSON\n"
      "  --prove LEVEL         (used by the game) prove a level (build index or file) here,\n"
      "                        with --gun N, --win-only and --trials N (the win search's budget);\n"
      "                        progress on stderr, JSON on stdout\n"
      "  --version             print the version and exit\n"
      "  -h, --help            this text\n"
      "keys in a level: Left/Right or A/D aim (Shift: slowly), Space fires, Esc pauses and\n"
      "  resumes, R retries (paused or not); in the menu Esc goes back from a shop or the\n"
      "  trophies board to the last level page; F11 toggles fullscreen\n";
}

}  // namespace app
