// Cost of one save and one load of the default record: the bytes alone, the
// bytes through the disk with the atomic replace, the whole record through
// Controller, what the autosave adds to a frame in which nothing changed, and
// a level frame with and without an autosave (FrameWithSave, FrameWithoutSave).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/BackgroundWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/PlayerDataFormat.h"
#include "state/SaveSystem.h"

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

// A temporary data folder for the save system, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    path_ = (std::filesystem::temp_directory_path() / "trickshot-bench-XXXXXX").string();
    ok_ = mkdtemp(path_.data()) != nullptr;
    if (ok_) engine::SetDataFolderOverride(path_);
  }
  ~DataFolder() {
    engine::SetDataFolderOverride("");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::string path_;
  bool ok_ = false;
};

const engine::Json kShopScene = {{"objects", {{{"name", "Shop"}, {"components", {{{"type", "Controller"}}}}}}}};

// The shop scene over a fresh data folder, with the log quiet.
struct ShopScene {
  DataFolder folder;
  engine::Engine e;

  ShopScene() { engine::Log::SetEcho(false); }

  // Skips the benchmark when there is no folder or no scene.
  bool load(benchmark::State& state) {
    if (folder.ok() && e.loadSceneJson(kShopScene, "shop")) return true;
    state.SkipWithError("no data folder or no scene");
    return false;
  }
};

// A purchase's save followed by a reload, as the shop and the menu do them.
void ControllerSaveThenLoad(benchmark::State& state) {
  ShopScene s;
  if (!s.load(state)) return;
  auto* shop = s.e.find("Shop")->component<game::Controller>();
  game::Controller::GoldAmmount = 1234;
  for (auto _ : state) {
    shop->SavePlayer();
    game::Controller::LoadPlayer();
  }
  if (game::Controller::GoldAmmount != 1234) state.SkipWithError("the record did not come back");
}
BENCHMARK(ControllerSaveThenLoad)->Unit(benchmark::kMicrosecond);

// One headless frame of an empty scene, without and with the autosave's
// end-of-frame check (the record copied and compared, nothing written).
void UnchangedFrame(benchmark::State& state) {
  ShopScene s;
  if (!s.load(state)) return;
  engine::Engine& e = s.e;
  if (state.range(0)) game::Autosave::Install(e);
  e.runFrame();
  for (auto _ : state) e.runFrame();
  if (std::filesystem::exists(game::SaveSystem::SavePath())) state.SkipWithError("an unchanged frame wrote");
  game::Autosave::Uninstall();
}
BENCHMARK(UnchangedFrame)->Arg(0)->Arg(1)->ArgName("autosave");

// A level frame as the window runs it: the autosave is installed and frames
// do not wait for its writer. In FrameWithSave the record changes in every
// frame (a crate's gold), so the frame copies the record and hands it to the
// writer, which encodes, writes, syncs and renames on its own thread; in
// FrameWithoutSave nothing changes and the frame only compares the record.
void LevelFrameWithAutosave(benchmark::State& state, bool recordChanges) {
  DataFolder folder;
  engine::Log::SetEcho(false);
  engine::Engine e({.contentFolder = std::string(TRICKSHOT_SOURCE_DIR) + "/content", .headless = true});
  game::Autosave::Install(e, /*waitEveryFrame=*/false, engine::BackgroundWriter::Make());
  if (!folder.ok() || !e.loadSceneNow(1)) {
    state.SkipWithError("no data folder or level 1 does not load");
    return;
  }
  e.runFrames(5);
  for (auto _ : state) {
    if (recordChanges) game::Controller::GoldAmmount += 1;
    e.runFrame();
  }
  game::Autosave::Settle();
  const auto written = engine::KindOf(game::SaveSystem::SavePath()) == engine::PathKind::File;
  if (written != recordChanges) state.SkipWithError(recordChanges ? "nothing was written" : "an unchanged frame wrote");
  game::Autosave::Uninstall();
}

void FrameWithSave(benchmark::State& state) { LevelFrameWithAutosave(state, true); }
BENCHMARK(FrameWithSave)->Unit(benchmark::kMicrosecond);

void FrameWithoutSave(benchmark::State& state) { LevelFrameWithAutosave(state, false); }
BENCHMARK(FrameWithoutSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
