/*
 * Searches levels for winning shots and reports what was reached, in one process or across many.
 * VerifyScene and VerifyDocument set up a scratch data folder and one LevelPlayer, then hand it to
 * Verify, which runs the aim grid, the win search, the weird search and the gem posts on that same
 * player, so its trial count covers them together. VerifyLevels sits above: its threads each start
 * child processes of the program, read a VerifyResult back as JSON, and share a job counter and
 * result list under one mutex. The table, the aim curve and the stored times are made after the
 * threads are joined.
 */
#include "verify/Verifier.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "verify/ShotSearch.h"
#include "verify/SolutionScript.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace verify {

using engine::Json;

// The keys here must match those FromJson reads, since a child process hands its result to the
// parent this way. Each solution shot is a bare pair [aim, waitFrames], each secret an object.
Json VerifyResult::toJson() const {
  Json shots = Json::array();
  for (const auto& s : solution) shots.push_back({s.aim, s.waitFrames});
  Json routes = Json::array();
  for (const auto& s : secrets) routes.push_back({{"scene", s.scene}, {"reachable", s.reachable}, {"shots", s.shots}});
  return {{"scene", scene},       {"name", name},          {"winnable", winnable},   {"shots", shotsUsed},
          {"tier", bestTier},     {"weird", weirdReachable}, {"hasWeird", hasWeird}, {"aimWins", aimWins},
          {"aimCount", aimCount}, {"trials", trials},      {"seconds", seconds},     {"solution", shots},
          {"script", script},     {"secrets", routes},     {"error", error}};
}

// A level without gem posts passes on the win alone, as all_of over an empty list is true. The
// weird thing does not count, and an error result fails because winnable stays false.
bool VerifyResult::passed() const {
  return winnable && std::all_of(secrets.begin(), secrets.end(), [](const SecretRoute& s) { return s.reachable; });
}

// 5 wins of 41 aims give 12.195, rounded to 12. An empty grid gives 0, so a caller must look at
// aimCount to tell "not measured" from "none wins".
int VerifyResult::aimShare() const {
  return aimCount > 0 ? static_cast<int>(std::lround(100.0 * aimWins / aimCount)) : 0;
}

// Expects an object. A missing key takes the value a fresh result has, but value() throws when a
// key holds the wrong type.
VerifyResult VerifyResult::FromJson(const Json& j) {
  VerifyResult r;
  r.scene = j.value("scene", -1);
  r.name = j.value("name", "");
  r.winnable = j.value("winnable", false);
  r.shotsUsed = j.value("shots", 0);
  r.bestTier = j.value("tier", "none");
  r.weirdReachable = j.value("weird", false);
  r.hasWeird = j.value("hasWeird", false);
  r.aimWins = j.value("aimWins", 0);
  r.aimCount = j.value("aimCount", 0);
  r.trials = j.value("trials", 0);
  r.seconds = j.value("seconds", 0.0);
  r.script = j.value("script", "");
  r.error = j.value("error", "");
  // The contains test must come first: indexing a const Json with a key it lacks is undefined.
  // Entries that are not a pair are skipped.
  if (j.contains("solution") && j["solution"].is_array())
    for (const auto& s : j["solution"])
      if (s.is_array() && s.size() == 2) r.solution.push_back({s[0].get<double>(), s[1].get<int>()});
  if (j.contains("secrets") && j["secrets"].is_array())
    for (const auto& s : j["secrets"])
      if (s.is_object()) r.secrets.push_back({s.value("scene", -1), s.value("reachable", false), s.value("shots", 0)});
  return r;
}

// A count of 1 takes the middle, which also avoids dividing by zero, and 0 gives an empty grid.
// Over -10 to 10, 41 aims lie 0.5 apart and 81 lie 0.25 apart; aim i of the first is aim 2i of the
// second, since numerator and divisor both double.
std::vector<double> AimGrid(double min, double max, int count) {
  std::vector<double> aims;
  for (int i = 0; i < count; ++i) aims.push_back(count == 1 ? (min + max) / 2 : min + (max - min) * i / (count - 1));
  return aims;
}

namespace {

// Platinum ranks 4, gold 3, silver 2 and bronze 1; any other text, "none" included, ranks 0.
int TierRank(const std::string& t) {
  const char* best[] = {"platinum", "gold", "silver", "bronze"};
  for (int i = 0; i < 4; ++i)
    if (t == best[i]) return 4 - i;
  return 0;
}

// The first route the search finds to `reached`.
std::optional<Candidate> FirstRoute(LevelPlayer& player, const Goal& goal, int maxTrials, const std::vector<double>& aims,
                                    bool timing, int refine, const ShotSearch::Test& reached) {
  ShotSearch search(player, goal, maxTrials, aims, timing, refine);
  // The third function accepts any outcome as good enough, so the search stops at a route instead
  // of spending the remaining trials on a better one.
  auto route = search.run(reached, [](const Outcome& a, const Outcome& b) { return a.shots < b.shots; },
                          [](const Outcome&) { return true; }, [](const Outcome&) {});
  return route;
}

}  // namespace

namespace {

// A save file of its own: the player's progress must neither steer nor receive the search.
class ScratchDataFolder {
 public:
  // mkdtemp writes the finished name over the X's in folder_, so the member has to be a writable
  // array. The override is set just when the folder was made.
  ScratchDataFolder() {
    if (mkdtemp(folder_)) engine::SetDataFolderOverride(folder_);
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~ScratchDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  // mkdtemp needs the six X's at the very end. The name takes 28 characters and its terminator,
  // which fits the 32.
  char folder_[32] = "/tmp/trickshot-verify-XXXXXX";
};

VerifyResult Verify(LevelPlayer& player, int scene, SearchBudget budget, const VerifyRun& run);

}  // namespace

// The folder is declared before the player so that the override is in place when the player is
// built, and the folder is removed after the player is destroyed.
VerifyResult VerifyScene(const std::string& contentFolder, int scene, SearchBudget budget, const VerifyRun& run) {
  engine::Log::SetEcho(false);
  ScratchDataFolder folder;
  LevelPlayer player(contentFolder, scene);
  return Verify(player, scene, budget, run);
}

// Keeps the same order of folder and player as VerifyScene. The name goes to the player and comes
// back into the result through scenePath().
VerifyResult VerifyDocument(const std::string& contentFolder, const Json& document, const std::string& name,
                            SearchBudget budget, const VerifyRun& run) {
  engine::Log::SetEcho(false);
  ScratchDataFolder folder;
  LevelPlayer player(contentFolder, kDocumentScene, document, name);
  return Verify(player, kDocumentScene, budget, run);
}

namespace {

// Fills one result phase by phase. The budget is a copy, so it can be trimmed here without
// touching the caller's.
VerifyResult Verify(LevelPlayer& player, int scene, SearchBudget budget, const VerifyRun& run) {
  auto started = std::chrono::steady_clock::now();
  VerifyResult r;
  r.scene = scene;
  player.setGun(run.gun);
  auto path = player.scenePath();
  // The comma sets the error and then yields r as the value returned; trials and seconds stay 0.
  if (!path) return r.error = "no such scene", r;
  r.name = *path;
  const Survey survey = player.survey();
  // This coarser grid serves the aim share and both kinds of FirstRoute search; the finer one
  // below is for the win search.
  const std::vector<double> firstShotAims = AimGrid(survey.aimMin, survey.aimMax, budget.firstShotAims);
  const std::vector<double> aims = AimGrid(survey.aimMin, survey.aimMax, budget.searchAims);
  // A zero switches the matching phase off further down and also lowers the progress total. With
  // no posts searched, passed() then rests on the win alone.
  if (run.winOnly) budget.firstShotAims = 0, budget.weirdTrials = 0, budget.secretTrials = 0;
  // An upper bound, as searches may stop early. With the default budget, a weird thing and two
  // posts it is 41 + 1000 + 400 + 2 * 300 = 2041.
  const int most = budget.firstShotAims + budget.trials + (survey.hasWeird ? budget.weirdTrials : 0) +
                   static_cast<int>(survey.posts.size()) * budget.secretTrials;
  if (run.progress) player.onTrial = [&] { run.progress(player.trialsPlayed(), most); };

  // The first-shot aim share: each aim of the grid, fired at once after the
  // gun settles. The search below recalls these trials.
  if (survey.hasEnemy && budget.firstShotAims > 0) {
    // One shot with no wait frames; a win adds 1 through the bool.
    for (double aim : firstShotAims) r.aimWins += player.play({{aim, 0}}).won;
    r.aimCount = static_cast<int>(firstShotAims.size());
  }

  ShotSearch wins(player, {}, budget.trials, aims, survey.moving);
  auto win = wins.run(
      [&](const Outcome& o) { return o.won || (!player.hasEnemy() && o.loaded); },
      [](const Outcome& a, const Outcome& b) {
        // The tier decides before the shot count: gold in three shots beats silver in one, and
        // among equal tiers fewer shots win.
        return TierRank(a.tier) > TierRank(b.tier) || (TierRank(a.tier) == TierRank(b.tier) && a.shots < b.shots);
      },
      // Platinum is the best there is; a level without stars takes its first (fewest-shot) win.
      [&](const Outcome& o) { return TierRank(o.tier) == 4 || o.tier == "none"; },
      [&](const Outcome& o) { r.weirdReachable = r.weirdReachable || (o.won && o.weird); });
  // Without a win the solution stays empty and the tier "none".
  if (win) {
    r.winnable = true;
    r.solution = win->shots;
    r.shotsUsed = win->outcome.shots;
    r.bestTier = win->outcome.tier;
    if (player.hasEnemy()) r.script = SolutionScript(scene, r.bestTier, win->outcome);
  }

  // The weird thing is worth its own search: the win found above may have left crates standing.
  r.hasWeird = survey.hasWeird;
  // Skipped when a win seen above already had the weird thing. The goal steers the search, while
  // the test still demands a win along with it.
  if (r.hasWeird && !r.weirdReachable && budget.weirdTrials > 0)
    r.weirdReachable = FirstRoute(player, {.weird = true}, budget.weirdTrials, firstShotAims, survey.moving, budget.nearMisses,
                                  [](const Outcome& o) { return o.won && o.weird; })
                           .has_value();

  // Each gem post must lead somewhere a player can get to.
  for (const Goal& goal : survey.posts) {
    // With no budget the secrets stay empty rather than being listed as out of reach, which would
    // make passed() fail.
    if (budget.secretTrials == 0) break;
    auto route =
        FirstRoute(player, goal, budget.secretTrials, firstShotAims, survey.moving, budget.nearMisses,
                   [](const Outcome& o) { return o.reachedSecret; });
    r.secrets.push_back({goal.secretScene, route.has_value(), route ? route->outcome.shots : 0});
  }
  r.trials = player.trialsPlayed();
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The callback holds references to this call's locals, and the player outlives the call, so it
  // must be cleared before returning.
  player.onTrial = nullptr;
  return r;
}

}  // namespace

// The column widths must stay the same as those in TableRow.
std::string TableHeader() {
  char line[256];
  std::snprintf(line, sizeof line, "%-6s %-34s %-9s %-6s %-9s %-5s %-6s %-10s %8s", "scene", "file", "winnable", "shots",
                "tier", "aims", "weird", "secret", "seconds");
  return line;
}

// The widths are minimums, so a longer name pushes the later columns right. The error is added
// outside the buffer and so is not cut at its size.
std::string TableRow(const VerifyResult& r) {
  // The secret levels behind the level's gem posts: "44" reachable, "44!" not.
  std::string secret;
  for (const auto& s : r.secrets) {  // appended piece by piece: GCC 12 takes a chain of + here for an overlap
    if (!secret.empty()) secret += ',';
    secret.append(std::to_string(s.scene)).append(s.reachable ? "" : "!");
  }
  // "-" means the aims were not tried, "0%" that none of them wins.
  std::string share = r.aimCount == 0 ? "-" : std::to_string(r.aimShare()) + "%";
  char line[512];
  std::snprintf(line, sizeof line, "%-6d %-34s %-9s %-6d %-9s %-5s %-6s %-10s %8.1f", r.scene, r.name.c_str(),
                r.winnable ? "yes" : "NO", r.shotsUsed, r.bestTier.c_str(), share.c_str(),
                !r.hasWeird ? "-" : r.weirdReachable ? "yes" : "no", secret.empty() ? "-" : secret.c_str(), r.seconds);
  return r.error.empty() ? line : std::string(line) + "  " + r.error;
}

namespace {

// The CPUs this process may run on, which may be fewer than the machine has.
unsigned UsableCpus() {
#ifndef __EMSCRIPTEN__  // the web build has no affinity (nor runs the verifier)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0, and VerifyLevels needs at least one worker.
  return std::max(1u, std::thread::hardware_concurrency());
}

// Seconds each scene took on the last run, kept beside the binary for each
// content folder, so the longest start first and no worker finishes alone.
class LevelTimes {
 public:
  LevelTimes(const std::string& self, const std::string& contentFolder)
      : file_(std::filesystem::path(self).parent_path() / "verify-times.json"), content_(contentFolder) {
    std::ifstream in(file_);
    // With exceptions off, a missing or broken file parses to a discarded value, which is no
    // object, so the times start empty.
    all_ = Json::parse(in, nullptr, false);
    if (!all_.is_object()) all_ = Json::object();
    // Makes sure the folder's entry exists, because estimate() looks it up through a const
    // reference that cannot add it.
    if (!all_[content_].is_object()) all_[content_] = Json::object();
  }
  // Without a last run, later scenes are taken as the longer ones: the space
  // and secret levels and the late regular levels search the most.
  double estimate(int scene) const {
    const Json& mine = all_[content_];
    auto it = mine.find(std::to_string(scene));
    // Without a record scene 45 counts as 0.45 s and scene 3 as 0.03 s, so higher numbers sort
    // first.
    return it != mine.end() && it->is_number() ? it->get<double>() : scene / 100.0;
  }
  void record(int scene, double seconds) { all_[content_][std::to_string(scene)] = seconds; }
  // Folders gone since (a test's scratch content) are dropped.
  void save() {
    // erase returns the next entry, so the loop steps forward exactly once either way.
    for (auto it = all_.begin(); it != all_.end();)
      it = std::filesystem::exists(it.key()) ? std::next(it) : all_.erase(it);
    std::ofstream(file_) << all_.dump(1) << "\n";
  }

 private:
  std::filesystem::path file_;
  std::string content_;
  // Content folder, then scene number as text, then seconds. Other folders' entries are kept and
  // written back by save().
  Json all_;
};

VerifyResult VerifyInChild(const std::string& self, const std::string& contentFolder, int scene) {
  // Each level in its own process, so class-wide state starts fresh.
  std::string cmd = "'" + self + "' --verify-one " + std::to_string(scene) + " --content '" + contentFolder + "'";
  std::string output;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // The exit status is not looked at; whether the output parses to an object decides.
    pclose(p);
  }
  VerifyResult r;
  // Empty output, as when popen fails, is also discarded here and becomes an error result, which
  // counts as a failed level.
  Json j = Json::parse(output, nullptr, false);
  if (j.is_object()) r = VerifyResult::FromJson(j);
  else r.scene = scene, r.error = "the verifier process failed";
  return r;
}

// The build indices of the content's kinds of level.
constexpr int kLastRegular = 40, kLastSecret = 48, kLastSpace = 51;
constexpr int kPageSize = 5;

// Takes a copy to sort. An even count gives the upper of the two middle values: 10, 20, 30, 40
// yields 30.
int Median(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The curve in one line: the median first-shot aim share of each page of
// regular levels, then of the secret and of the space levels.
std::string AimCurve(const std::vector<VerifyResult>& results) {
  std::map<int, std::vector<int>> pages;  // first level of the page -> shares
  std::vector<int> secret, space;
  for (const auto& r : results) {
    // Unmeasured levels are left out, as their share of 0 would drag the median down.
    if (r.aimCount == 0) continue;
    // Integer division finds the page's first level: scene 7 gives 6 / 5 * 5 + 1 = 6, and scene 5
    // gives 1.
    if (r.scene <= kLastRegular) pages[(r.scene - 1) / kPageSize * kPageSize + 1].push_back(r.aimShare());
    else if (r.scene <= kLastSecret) secret.push_back(r.aimShare());
    else if (r.scene <= kLastSpace) space.push_back(r.aimShare());
  }
  std::vector<std::string> parts;
  for (auto& [first, shares] : pages)
    parts.push_back(std::to_string(first) + "-" + std::to_string(first + kPageSize - 1) + " " +
                    std::to_string(Median(shares)) + "%");
  if (!secret.empty()) parts.push_back("secret " + std::to_string(Median(secret)) + "%");
  if (!space.empty()) parts.push_back("space " + std::to_string(Median(space)) + "%");
  std::string line = "first-shot aims that win, median by page:";
  for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : " ") + parts[i];
  return line;
}

void WriteSolution(const std::string& contentFolder, const VerifyResult& r) {
  // No script means no win, no enemy or a failed child; a solution file written earlier is then
  // left as it is.
  if (r.script.empty()) return;
  std::string path = SolutionPath(contentFolder, r.scene);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream(path) << r.script;
}

}  // namespace

// Returns 0 when all the levels pass, 1 when one fails and 2 when there is nothing to verify.
int VerifyLevels(const std::string& self, const std::string& contentFolder, const VerifyOptions& options) {
  engine::Content content;
  content.loadFolder(contentFolder);
  std::vector<int> scenes;
  // Counting starts at 1, so scene 0 is not verified; entries with an empty path are passed over
  // too.
  for (size_t i = 1; i < content.scenes().size(); ++i)
    if ((options.onlyScene < 0 || static_cast<int>(i) == options.onlyScene) && !content.scenes()[i].empty())
      scenes.push_back(static_cast<int>(i));
  if (options.onlyScene == 0) scenes = {};
  if (scenes.empty()) {
    std::cerr << "verify: no level to verify\n";
    return 2;
  }

  auto started = std::chrono::steady_clock::now();
  LevelTimes times(self, contentFolder);
  // Holds positions in scenes, not scene numbers. Jobs start longest first, while results keep the
  // scene order for the table.
  std::vector<size_t> order(scenes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return times.estimate(scenes[a]) > times.estimate(scenes[b]); });

  // Sized before the threads start, so storing a result does not move the others.
  std::vector<VerifyResult> results(scenes.size());
  std::mutex lock;
  size_t nextJob = 0, done = 0;
  const bool tty = isatty(STDERR_FILENO);
  // Call with the lock held, since it reads done. After 7 of 40 levels, 30 * 7 / 40 fills 5 of the
  // 30 marks.
  auto progress = [&] {
    if (!tty) return;
    int width = 30, filled = static_cast<int>(width * done / scenes.size());
    std::fprintf(stderr, "\r[%s%s] %zu/%zu levels", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done, scenes.size());
    std::fflush(stderr);
  };
  auto worker = [&] {
    for (;;) {
      size_t job;
      {
        // The inner block frees the lock before the child runs; holding it longer would make the
        // levels run one after another.
        std::lock_guard<std::mutex> g(lock);
        if (nextJob >= order.size()) return;
        job = order[nextJob++];
      }
      VerifyResult r = VerifyInChild(self, contentFolder, scenes[job]);
      std::lock_guard<std::mutex> g(lock);
      results[job] = r;
      ++done;
      progress();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < std::min<size_t>(UsableCpus(), scenes.size()); ++i) pool.emplace_back(worker);
  // After the joins the results are read without the lock.
  for (auto& t : pool) t.join();
  if (tty) std::fprintf(stderr, "\n");

  int failures = 0, weirds = 0, weirdsReached = 0;
  std::printf("%s\n", TableHeader().c_str());
  for (const auto& r : results) {
    std::printf("%s\n", TableRow(r).c_str());
    if (!r.passed()) ++failures;
    weirds += r.hasWeird;
    weirdsReached += r.hasWeird && r.weirdReachable;
    // A failed run has no real time to store, and recording its 0 would spoil the next run's
    // order.
    if (r.error.empty()) times.record(r.scene, r.seconds);
    if (options.writeSolutions) WriteSolution(contentFolder, r);
  }
  times.save();
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s\n", AimCurve(results).c_str());
  std::printf("%zu levels, %d not winnable or with a secret out of reach, weird things won in %d of %d, %.1f s\n",
              results.size(), failures, weirdsReached, weirds, total);
  return failures == 0 ? 0 : 1;
}

}  // namespace verify
