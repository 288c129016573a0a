/*
 * Keeps a pointer to one runner for the page's dump call; the runner must outlive those calls.
 */
#include "app/PageHooks.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "app/Runner.h"

namespace app {
namespace {

Runner*& PageRunner() {
  static Runner* runner = nullptr;
  return runner;
}

}  // namespace

void ExposeToPage(Runner& runner) { PageRunner() = &runner; }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* trickshot_dump() {
  // Static, so the returned pointer stays valid until the next call.
  static std::string text;
  app::Runner* runner = app::PageRunner();
  text = runner ? runner->dump().dump() : "null";
  return text.c_str();
}

#else

namespace app {

void ExposeToPage(Runner&) {}

}  // namespace app

#endif
