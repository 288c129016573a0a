#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "runner/Runner.h"
#include "state/SaveSystem.h"

namespace app {
namespace {

runner::Runner*& PageRunner() {
  static runner::Runner* runner = nullptr;
  return runner;
}

}  // namespace

void ExposeToPage(runner::Runner& runner) { PageRunner() = &runner; }

std::string LinkedLevelCode() {
  const std::string hash = emscripten_run_script_string("location.hash");
  const std::string key = "#level=";
  return hash.starts_with(key) ? hash.substr(key.size()) : "";
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* trickshot_dump() {
  static std::string text;
  runner::Runner* runner = app::PageRunner();
  text = runner ? runner->dump().dump() : "null";
  return text.c_str();
}

// One line of the runner's commands (`load 12`, `click Level/UI/Fire`, see
// the README) run between two frames; returns "" or why the line was refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* trickshot_run(const char* line) {
  static std::string why;
  why.clear();
  runner::Runner* runner = app::PageRunner();
  if (!runner) why = "the game has not started";
  else if (!runner->runLine(line ? line : "", why) && why.empty()) why = "refused";
  return why.c_str();
}

// The page's copy of the data folder into IndexedDB ended (web/pre.js): a
// refusal (quota, a write that throws) is the player's to hear of.
extern "C" EMSCRIPTEN_KEEPALIVE void trickshot_stored(int stored, const char* reason) {
  game::SaveSystem::ReportStored(stored != 0, reason ? reason : "");
}

#else

namespace app {

void ExposeToPage(runner::Runner&) {}
std::string LinkedLevelCode() { return ""; }

}  // namespace app

#endif
