// Cost of one save and one load of the default record: the bytes alone, and
// the bytes through the disk with the atomic replace.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/Storage.h"
#include "state/PlayerDataFormat.h"

namespace {

void EncodeDefault(benchmark::State& state) {
  const game::PlayerData data = game::PlayerData::Defaults();
  for (auto _ : state) benchmark::DoNotOptimize(game::EncodePlayerData(data, game::kPlayerDataLibraryName));
}
BENCHMARK(EncodeDefault);

void DecodeDefault(benchmark::State& state) {
  const auto bytes = game::EncodePlayerData(game::PlayerData::Defaults(), game::kPlayerDataLibraryName);
  std::string why;
  for (auto _ : state) benchmark::DoNotOptimize(game::DecodePlayerData(bytes, why));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeDefault);

// Includes fsync of the file and the folder, so it measures the disk as much as the code.
void AtomicWriteThenRead(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "trickshot-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::string path = folder + "/player.kys";
  const auto bytes = game::EncodePlayerData(game::PlayerData::Defaults(), game::kPlayerDataLibraryName);
  std::string error;
  for (auto _ : state) {
    if (!engine::WriteFileAtomically(path, bytes, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    auto back = engine::ReadWholeFile(path, 1 << 20, error);
    if (!back) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(game::DecodePlayerData(*back, error));
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(AtomicWriteThenRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
