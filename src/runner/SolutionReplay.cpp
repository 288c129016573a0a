/*
 * Serves the ShowSolution button from an end-of-frame hook. Play only notes the level and the
 * price; the hook later picks the request up and either begins a script at once or starts a search
 * and polls it on later frames. Beginning swaps the class-wide fields, clock, random seed and data
 * folder for fresh ones, and finishing puts the player's fields and folder back. `solving_` and
 * `level_` tell which stage is under way, and `paid_` holds the price until a replay starts or it
 * is refunded.
 */
#include "runner/SolutionReplay.h"

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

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

// The index is padded to two digits: level 7 gives `solutions/07.txt`, level 12
// `solutions/12.txt`.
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
  // Only noted here and acted on at the end of the frame, so no scene is replaced while the button
  // is still handling its press.
  game::ShowSolution::Play = [this](int level, int paid) {
    requested_ = level;
    paid_ += paid;
  };
  game::ShowSolution::OnShow = [this] { return level_ >= 0; };
  player_.onEnd = [this](int) { lingerLeft_ = kLingerFrames; };
  // The hook holds its own share of the flag, so it can still read it once this object is gone;
  // the test must come before any use of `this`.
  engine.endOfFrameHooks.push_back([this, alive = alive_] {
    if (*alive) endOfFrame();
  });
}

// A search is dropped with its price given back, and a replay on show is undone without loading a
// scene.
SolutionReplay::~SolutionReplay() {
  if (solving_ >= 0) dropSearch();
  if (level_ >= 0) finish(/*reload=*/false);
  *alive_ = false;
  game::ShowSolution::HasSolution = nullptr;
  game::ShowSolution::Play = nullptr;
  game::ShowSolution::OnShow = nullptr;
}

void SolutionReplay::endOfFrame() {
  if (solving_ >= 0) {
    // Leaving the level drops the search, and nothing was shown for the price.
    if (engine_.activeSceneIndex() != solving_) {
      dropSearch();
    } else if (solver_.poll()) {
      solved();
    }
    return;
  }
  if (requested_) {
    const int level = *requested_;
    requested_.reset();
    if (level_ < 0) request(level);
    else refund();  // a replay is on show already
    return;
  }
  // The test comes before the decrement: set to 90, the count reaches 0 after 90 checks, the next
  // one finishes, and -1 then means idle.
  if (level_ >= 0 && lingerLeft_ >= 0 && lingerLeft_-- == 0) finish(/*reload=*/true);
}

void SolutionReplay::request(int level) {
  const int gun = game::Controller::ActiveGun;
  std::vector<std::string> shipped;
  std::string why;
  if (!ReadScript(SolutionPath(engine_.content().folder(), level), shipped, why)) {
    engine::Log::Write("no solution to show: " + why);
    return refund();
  }
  missedGun_ = 0;
  if (gun == 1) return begin(level, std::move(shipped), 1);
  // An earlier search answers for the same level and gun, even one that found nothing, so it is
  // not run twice. The script is copied out, as the stored one may be asked for again.
  if (auto it = found_.find({level, gun}); it != found_.end()) {
    if (!it->second.empty()) return begin(level, it->second, gun);
    missedGun_ = gun;
    return begin(level, std::move(shipped), 1);
  }
  // A search that cannot start is not stored in `found_`, so the next request tries again.
  if (!solver_.start(engine_.content().folder(),
                     {.level = std::to_string(level), .gun = gun, .winOnly = true, .trials = solverTrials_}, why)) {
    engine::Log::Write("no solution worked out for gun " + std::to_string(gun) + ": " + why);
    missedGun_ = gun;
    return begin(level, std::move(shipped), 1);
  }
  solving_ = level;
  solvingGun_ = gun;
  game::ShowSolution::Solving = true;
  // Headless nothing waits on the frame, and the runner's output must not
  // depend on the child's speed: the search is waited for here.
  if (engine_.headless()) {
    while (!solver_.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    solved();
  }
}

void SolutionReplay::solved() {
  // Copied first: clearing `solving_` below would lose the level that the store and the replay
  // still need.
  const int level = solving_, gun = solvingGun_;
  solving_ = -1;
  game::ShowSolution::Solving = false;
  std::vector<std::string> lines;
  const auto& r = solver_.result();
  if (r && r->winnable && !r->script.empty()) {
    std::istringstream in(r->script);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  // Stored before the lines are moved into the replay; an empty list is stored too and marks the
  // failure.
  found_[{level, gun}] = lines;
  if (!lines.empty()) return begin(level, std::move(lines), gun);
  engine::Log::Write("no win found with gun " + std::to_string(gun) + ": the solution is shown with the pistol");
  std::string why;
  missedGun_ = gun;
  if (ReadScript(SolutionPath(engine_.content().folder(), level), lines, why)) return begin(level, std::move(lines), 1);
  refund();
}

// The missed gun is tested first because such a replay also has `gun_` at 1 and would otherwise
// get the plain text.
std::string SolutionReplay::caption() const {
  if (missedGun_ != 0) return "NO SHOT FOUND FOR YOUR GUN: SHOWN WITH THE PISTOL  (TAP TO STOP)";
  if (gun_ != 1) return "SHOWING THE SOLUTION WITH YOUR GUN  (TAP HERE OR ESC TO STOP)";
  return "SHOWING THE SOLUTION  (TAP HERE OR ESC TO STOP)";
}

// Nothing goes into `found_`, so asking again starts a new search.
void SolutionReplay::dropSearch() {
  solver_.cancel();
  solving_ = -1;
  game::ShowSolution::Solving = false;
  refund();
}

// Clearing the amount makes a second call do nothing, so a price is returned once.
void SolutionReplay::refund() {
  if (paid_ == 0) return;
  engine::Log::Write("no solution shown: " + std::to_string(paid_) + " gold given back");
  game::Controller::GoldAmmount += paid_;
  paid_ = 0;
}

void SolutionReplay::begin(int level, std::vector<std::string> lines, int gun) {
  SettleSaves();  // the price paid is the player's
  saved_.clear();
  for (const auto& [name, cls] : engine::Registry::Get().classes())
    for (const auto& f : cls.fields) saved_[name + "." + f.name] = f.get();
  char scratch[] = "/tmp/trickshot-replay-XXXXXX";
  // `mkdtemp` writes the folder's real name over the X's, hence the writable array. On failure no
  // field or folder has changed yet, so a refund is enough.
  if (!mkdtemp(scratch)) {
    engine::Log::Write("no solution shown: no scratch folder for it");
    return refund();
  }
  scratch_ = scratch;
  dataFolder_ = engine::DataFolder();
  engine::SetDataFolderOverride(scratch_);
  // A fresh game, as the verifier played it: start-up state, clock and random numbers.
  engine::Registry::Get().resetClassFields();
  // This and the gun are set after the reset, which would otherwise undo them.
  game::Controller::Muted = saved_["Controller.Muted"].get<bool>();  // a muted player stays unbothered
  game::Controller::ActiveGun = gun;  // as it was solved with
  gun_ = gun;
  engine_.time() = engine::TimeSettings{};
  engine_.reseed(engine::EngineOptions{}.seed);
  // Set before the load, so OnShow already answers true while the level loads.
  level_ = level;
  lingerLeft_ = -1;
  if (!engine_.loadSceneNow(level)) {
    // The fields are restored before the refund; gold given back first could be overwritten by the
    // saved value.
    finish(/*reload=*/false);
    return refund();
  }
  paid_ = 0;  // shown: the price is spent
  player_.play(std::move(lines), "solution " + std::to_string(level));
}

void SolutionReplay::stop() {
  requested_.reset();
  if (level_ >= 0) finish(/*reload=*/true);
}

// The order matters: the player stops and pending saves settle while the scratch folder is still
// in use, then the folder is switched back and the scratch one deleted. The fields return before
// the reload, so the level starts with the player's own values.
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
  // Cleared before the reload, so the level loads with OnShow false.
  level_ = -1;
  engine_.time() = engine::TimeSettings{};
  if (reload) engine_.loadSceneNow(level);
}

}  // namespace runner
