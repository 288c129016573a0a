// Feeds arbitrary bytes to the save-file reader. Whatever it accepts must
// survive a write and a second read unchanged.
#include <cstdio>
#include <cstdlib>

#include "state/PlayerDataFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto first = game::DecodePlayerData(std::span<const uint8_t>(data, size), why);
  if (!first) {
    if (why.empty()) {
      std::fprintf(stderr, "rejected without a reason\n");
      std::abort();
    }
    return 0;
  }
  const std::vector<uint8_t> again = game::EncodePlayerData(*first, game::kPlayerDataLibraryName);
  const auto second = game::DecodePlayerData(again, why);
  if (!second || !(*second == *first)) {
    std::fprintf(stderr, "re-encoded record does not read back the same: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
