#include "runner/SolutionReplay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runner/Runner.h"
#include "level/ShowSolution.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/Controller.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

// The record on disk before the data folder changes under it.
void SettleSaves() { game::Autosave::Settle(); }

}  // namespace

std::string SolutionReplay::SolutionPath(const std::string& contentFolder, int buildIndex) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.txt", buildIndex);
  return contentFolder + "/solutions/" + name;
}

SolutionReplay::SolutionReplay(engine::Engine& engine, Runner& runner) : engine_(engine), player_(engine, runner) {
  // The content folder is asked each time: a window reads its content after this.
  game::ShowSolution::HasSolution = [&engine](int level) {
    std::error_code ec;
    return level > 0 && fs::is_regular_file(SolutionPath(engine.content().folder(), level), ec);
  };
  game::ShowSolution::Play = [this](int level) { requested_ = level; };
  game::ShowSolution::OnShow = [this] { return level_ >= 0; };
  player_.onEnd = [this](int) { lingerLeft_ = kLingerFrames; };
  engine.endOfFrameHooks.push_back([this, alive = alive_] {
    if (*alive) endOfFrame();
  });
}

SolutionReplay::~SolutionReplay() {
  if (level_ >= 0) finish(/*reload=*/false);
  *alive_ = false;
  game::ShowSolution::HasSolution = nullptr;
  game::ShowSolution::Play = nullptr;
  game::ShowSolution::OnShow = nullptr;
}

void SolutionReplay::endOfFrame() {
  if (requested_) {
    const int level = *requested_;
    requested_.reset();
    if (level_ < 0) begin(level);
    return;
  }
  if (level_ >= 0 && lingerLeft_ >= 0 && lingerLeft_-- == 0) finish(/*reload=*/true);
}

void SolutionReplay::begin(int level) {
  std::vector<std::string> lines;
  std::string why;
  if (!ReadScript(SolutionPath(engine_.content().folder(), level), lines, why)) {
    engine::Log::Write("no solution to show: " + why);
    return;
  }
  SettleSaves();  // the price paid is the player's
  saved_.clear();
  for (const auto& [name, cls] : engine::Registry::Get().classes())
    for (const auto& f : cls.fields) saved_[name + "." + f.name] = f.get();
  char scratch[] = "/tmp/trickshot-replay-XXXXXX";
  if (!mkdtemp(scratch)) {
    engine::Log::Write("no solution shown: no scratch folder for it");
    return;
  }
  scratch_ = scratch;
  dataFolder_ = engine::DataFolder();
  engine::SetDataFolderOverride(scratch_);
  // A fresh game, as the verifier played it: start-up state, clock and random numbers.
  engine::Registry::Get().resetClassFields();
  game::Controller::Muted = saved_["Controller.Muted"].get<bool>();  // a muted player stays unbothered
  engine_.time() = engine::TimeSettings{};
  engine_.reseed(engine::EngineOptions{}.seed);
  level_ = level;
  lingerLeft_ = -1;
  if (!engine_.loadSceneNow(level)) {
    finish(/*reload=*/false);
    return;
  }
  player_.play(std::move(lines), "solution " + std::to_string(level));
}

void SolutionReplay::stop() {
  requested_.reset();
  if (level_ >= 0) finish(/*reload=*/true);
}

void SolutionReplay::finish(bool reload) {
  player_.stop();
  SettleSaves();  // the replay's own saves go to the scratch folder, not the player's
  engine::SetDataFolderOverride(dataFolder_);
  std::error_code ec;
  fs::remove_all(scratch_, ec);
  for (const auto& [name, cls] : engine::Registry::Get().classes())
    for (const auto& f : cls.fields) {
      std::string why;
      if (auto it = saved_.find(name + "." + f.name); it != saved_.end()) f.set(it->second, -1, why);
    }
  const int level = level_;
  level_ = -1;
  engine_.time() = engine::TimeSettings{};
  if (reload) engine_.loadSceneNow(level);
}

}  // namespace runner
