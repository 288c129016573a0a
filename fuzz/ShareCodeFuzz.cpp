// Feeds arbitrary text to the share-code reader. It must refuse with a reason
// or give a sound level, and a level it gives must survive a new code and a
// second read unchanged.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/ShareCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string code(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto first = editor::DecodeShareCode(code, why);
  if (!first) {
    if (why.empty() || why.find('\n') != std::string::npos) {
      std::fprintf(stderr, "refused without one line of reason: \"%s\"\n", why.c_str());
      std::abort();
    }
    return 0;
  }
  if (auto bad = editor::CheckLevel(*first)) {
    std::fprintf(stderr, "accepted a level that does not check: %s\n", bad->c_str());
    std::abort();
  }
  const auto second = editor::DecodeShareCode(editor::EncodeShareCode(*first), why);
  if (!second || !(*second == *first)) {
    std::fprintf(stderr, "re-encoded level does not read back the same: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
