#include "platform/Page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::page {

namespace {
// Where the page puts a chosen file (web/pre.js names the same path).
constexpr const char* kChosenFile = "/tmp/chosen-file";

bool& Chosen() {
  static bool chosen = false;
  return chosen;
}
}  // namespace

#ifdef __EMSCRIPTEN__

bool Present() { return true; }

void Tell(const char* event) {
  EM_ASM({ if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0)); }, event);
}

bool OfferDownload(const std::string& path, const std::string& name) {
  return EM_ASM_INT({ return Module.offerDownload(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0; }, path.c_str(),
                    name.c_str()) != 0;
}

void ChooseFile() {
  Chosen() = false;
  EM_ASM({ Module.chooseFile(UTF8ToString($0)); }, kChosenFile);
}

ScreenReach SafeAreaInsets() {
  // 0 left, 1 right, 2 top, 3 bottom; nothing measured yet reads as none.
  auto side = [](int i) {
    return static_cast<float>(EM_ASM_DOUBLE({
      var s = Module.safeArea;
      return s ? (+s[['left', 'right', 'top', 'bottom'][$0]] || 0) : 0;
    }, i));
  };
  return {side(0), side(1), side(2), side(3)};
}

#else

bool Present() { return false; }
ScreenReach SafeAreaInsets() { return {}; }
void Tell(const char*) {}
bool OfferDownload(const std::string&, const std::string&) { return false; }
void ChooseFile() {}

#endif

std::optional<std::string> TakeChosenFile() {
  if (!Chosen()) return std::nullopt;
  Chosen() = false;
  return std::string(kChosenFile);
}

}  // namespace engine::page

// Called by the page once a chosen file's bytes are in place.
extern "C" {
#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
void trickshot_file_chosen() { engine::page::Chosen() = true; }
}
