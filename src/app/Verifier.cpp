#include "app/Verifier.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/YouWin.h"
#include "objects/GemPost.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Storage.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "shooting/MoveAim.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

namespace app {

using engine::Json;

Json VerifyResult::toJson() const {
  Json shots = Json::array();
  for (const auto& s : solution) shots.push_back({s.holdFrames, s.waitFrames});
  Json routes = Json::array();
  for (const auto& s : secrets) routes.push_back({{"scene", s.scene}, {"reachable", s.reachable}, {"shots", s.shots}});
  return {{"scene", scene},       {"name", name},     {"winnable", winnable}, {"shots", shotsUsed},
          {"tier", bestTier},     {"weird", weirdReachable}, {"hasWeird", hasWeird}, {"trials", trials},     {"seconds", seconds},
          {"solution", shots},    {"secrets", routes}, {"error", error}};
}

// A level without secrets needs only to be winnable, as all_of is true for an empty list. A weird
// thing out of reach does not fail a level.
bool VerifyResult::passed() const {
  return winnable && std::all_of(secrets.begin(), secrets.end(), [](const SecretRoute& s) { return s.reachable; });
}

VerifyResult VerifyResult::FromJson(const Json& j) {
  VerifyResult r;
  r.scene = j.value("scene", -1);
  r.name = j.value("name", "");
  r.winnable = j.value("winnable", false);
  r.shotsUsed = j.value("shots", 0);
  r.bestTier = j.value("tier", "none");
  r.weirdReachable = j.value("weird", false);
  r.hasWeird = j.value("hasWeird", false);
  r.trials = j.value("trials", 0);
  r.seconds = j.value("seconds", 0.0);
  r.error = j.value("error", "");
  if (j.contains("solution") && j["solution"].is_array())
    for (const auto& s : j["solution"])
      if (s.is_array() && s.size() == 2) r.solution.push_back({s[0].get<int>(), s[1].get<int>()});
  if (j.contains("secrets") && j["secrets"].is_array())
    for (const auto& s : j["secrets"])
      if (s.is_object()) r.secrets.push_back({s.value("scene", -1), s.value("reachable", false), s.value("shots", 0)});
  return r;
}

namespace {

using game::Controller;

constexpr int kSettleFrames = 40;     // the gun turns toward the aim point
constexpr int kMaxFlightFrames = 900;  // 15 s for one shot to play out
constexpr int kQuietFrames = 45;       // things keep falling after the last projectile

// The star tiers, best first, with the record each is earned in.
struct TierName {
  const std::vector<bool>* earned;
  const char* name;
};
const std::array<TierName, 4> kTierNames = {{{&Controller::PlatStar, "platinum"},
                                             {&Controller::GoldStar, "gold"},
                                             {&Controller::SilverStar, "silver"},
                                             {&Controller::BronzeStar, "bronze"}}};

int TierRank(const std::string& t) {
  for (size_t i = 0; i < kTierNames.size(); ++i)
    if (t == kTierNames[i].name) return static_cast<int>(kTierNames.size() - i);
  return 0;
}

std::string TierEarned(int level) {
  for (const TierName& t : kTierNames)
    if (Controller::Has(*t.earned, level)) return t.name;
  return "none";
}

// A wooden crate counts on both masters' counters; the scene holds one master.
int CratesDestroyed() { return std::max(game::LevelMaster2::CrateDestroyed2, game::SecretLevelMaster::CrateDestroyed); }

bool IsProjectile(const engine::Object& o) {
  return o.tag() == game::kBulletTag || o.tag() == game::kFireBulletTag || o.tag() == game::kRocketTag;
}

struct Outcome {
  bool won = false;
  bool loaded = false;  // the scene asked for another scene (posts, intro)
  int shots = 0;
  int ammoLeft = 0;
  double score = 0;  // higher is closer to a win
  bool weird = false;
  std::string tier = "none";
  bool exhausted = false;  // no shot left to extend this sequence with
  bool reachedSecret = false;
};

// What a trial plays for: the level's win; a win with the weird thing (or
// horseshoe), which takes clearing every crate first; or the secret level
// behind one of its gem posts, played with that post's gem in the record.
struct Goal {
  bool weird = false;
  int secretScene = -1;
  int gem = -1;
  bool secret() const { return secretScene >= 0; }
};

// What the level holds besides its enemy, read once from the scene as it loads.
struct Survey {
  bool hasWeird = false;  // a weird thing or horseshoe that clearing the crates releases
  std::vector<Goal> posts;
};

class LevelPlayer {
 public:
  LevelPlayer(const std::string& content, int scene) : engine_({.contentFolder = content, .headless = true}), scene_(scene) {}

  std::optional<std::string> scenePath() { return engine_.content().scenePath(scene_); }

  Outcome play(const std::vector<Shot>& shots, const Goal& goal = {}) {
    Outcome out;
    engine::Registry::Get().resetClassFields();
    if (goal.gem >= 0) Controller::Set(Controller::Gems, goal.gem, true);
    engine_.reseed(12345);
    auto& t = engine_.time();
    t.timeScale = 1;
    t.fixedDeltaTime = engine::kNormalPhysicsStep;
    t.targetFrameRate = 60;
    if (!engine_.loadSceneNow(scene_)) return out;
    engine_.runFrames(3);
    auto* enemy = engine_.findFirst<game::KillEnemy>();
    hasEnemy_ = enemy != nullptr;
    game::GemPost* post = goal.secret() ? findPost(goal.secretScene) : nullptr;
    engine::Component* target = goal.secret() ? static_cast<engine::Component*>(post) : enemy;
    engine::Vec2 targetAt = target ? target->object().position().xy() : engine::Vec2{};
    engine::ObjectRef transition = post ? post->Transition : engine::ObjectRef();
    double closest = 1e9;
    int destroyedAtStart = static_cast<int>(engine_.allObjects().size());

    auto finished = [&] {
      if (engine_.activeSceneIndex() != scene_) {
        out.loaded = true;
        out.reachedSecret = goal.secret() && engine_.activeSceneIndex() == goal.secretScene;
      }
      if (hasEnemy_ && game::YouWin::Won()) out.won = true;  // graded at the defeat; the screen follows
      // On the way to a secret level a win ends nothing: the post can still be struck.
      return (out.won && !goal.secret()) || out.loaded;
    };
    // Closest approach of any projectile to the target; whether one is in play.
    auto track = [&] {
      bool any = false;
      for (engine::Object* o : engine_.allObjects())
        if (IsProjectile(*o)) {
          any = true;
          closest = std::min<double>(closest, engine::Distance(o->position().xy(), targetAt));
        }
      return any;
    };
    auto run = [&](int frames) {
      for (int i = 0; i < frames && !finished(); ++i) {
        engine_.runFrame();
        track();
      }
    };

    for (const Shot& s : shots) {
      if (finished()) break;
      if (game::AmmoCount::Ammo < 1) {
        out.exhausted = true;
        break;
      }
      if (!engine_.findFirst<game::Shooting>()) break;
      // Looked up again after frames have run: a scene load ends every object.
      if (auto* aim = engine_.findFirst<game::MoveAim>(); aim && s.holdFrames != 0) {
        aim->StartMoving(s.holdFrames < 0 ? -1.0f : 1.0f);
        run(std::abs(s.holdFrames));
        if (auto* a = engine_.findFirst<game::MoveAim>()) a->StartMoving(0);
      }
      run(kSettleFrames + s.waitFrames);
      if (finished()) break;
      if (auto* gun = engine_.findFirst<game::Shooting>()) gun->Fire();
      ++out.shots;
      int quiet = 0;
      for (int f = 0; f < kMaxFlightFrames && !finished() && quiet < kQuietFrames; ++f) {
        engine_.runFrame();
        bool flying = track() || game::ActiveBullets::ActBullets > 0;
        quiet = flying ? 0 : quiet + 1;
      }
    }
    // Posts and the intro load their scene some seconds after the hit.
    engine::Object* fading = transition.get();
    if (!hasEnemy_ || (fading && fading->active())) run(300);
    if (getenv("TRICKSHOT_VERIFY_DEBUG")) {
      std::string aims;
      for (const Shot& s : shots) aims += " " + std::to_string(s.holdFrames) + "/" + std::to_string(s.waitFrames);
      std::fprintf(stderr, "trial%s: won %d loaded %d ammo %d crates %d closest %.2f frame %lu\n", aims.c_str(), out.won,
                   out.loaded, game::AmmoCount::Ammo, CratesDestroyed(), closest, (unsigned long)engine_.frameCount());
    }
    if (!finished() && game::AmmoCount::Ammo < 1) out.exhausted = true;
    out.ammoLeft = game::AmmoCount::Ammo;
    out.weird = game::LevelMaster2::GotWeird || game::SecretLevelMaster::gotHorseShoe;
    if (out.won && game::KillEnemy::LevelType == 0) out.tier = TierEarned(game::LevelMaster2::Level);
    int destroyed = destroyedAtStart - static_cast<int>(engine_.allObjects().size());
    if (goal.secret()) {
      out.score = (out.reachedSecret ? 1e6 : 0) + std::max(0, destroyed) - std::min(closest, 1e3) * 10;
      return out;
    }
    if (goal.weird) {
      // Crates first; the enemy only once the weird thing is out. A win
      // without it cannot be mended by a later shot.
      if (out.won && !out.weird) out.exhausted = true;
      out.score = (out.won && out.weird ? 1e6 : 0) + (out.weird ? 1e5 : 0) + 1000.0 * CratesDestroyed() +
                  std::max(0, destroyed) - std::min(closest, 1e3) * (out.weird ? 10 : 1);
      return out;
    }
    // Every candidate of one depth fired as often: more shots left means an
    // ammunition box opened, which is what the better stars take.
    out.score = (out.won ? 1e6 : 0) + (game::KillEnemy::IsAlive ? 0 : 1e4) + 200.0 * out.ammoLeft +
                100.0 * CratesDestroyed() +
                std::max(0, destroyed) - std::min(closest, 1e3) * 10;
    return out;
  }

  bool hasEnemy() const { return hasEnemy_; }

  Survey survey() {
    Survey s;
    engine::Registry::Get().resetClassFields();
    if (!engine_.loadSceneNow(scene_)) return s;
    for (engine::Object* o : engine_.allObjects()) {
      if (auto* m = o->component<game::LevelMaster2>()) s.hasWeird = s.hasWeird || (m->Crates > 0 && m->Weird);
      if (auto* m = o->component<game::SecretLevelMaster>()) s.hasWeird = s.hasWeird || (m->Crates > 0 && m->GoldHorseShoe);
      if (auto* post = o->component<game::GemPost>()) s.posts.push_back({.secretScene = post->Level, .gem = post->Gem});
    }
    return s;
  }

 private:
  game::GemPost* findPost(int secretScene) const {
    for (auto* post : engine_.findAll<game::GemPost>())
      if (post->Level == secretScene) return post;
    return nullptr;
  }

  engine::Engine engine_;
  int scene_;
  bool hasEnemy_ = false;
};

struct Candidate {
  std::vector<Shot> shots;
  Outcome outcome;
};

using Test = std::function<bool(const Outcome&)>;
using Rank = std::function<bool(const Outcome& a, const Outcome& b)>;

// Beam search over shot sequences, shot by shot; every candidate is replayed
// from the level start. Searches one depth past the first where `reached`
// holds, keeping the candidate that `preferable` ranks first, unless `enough`
// ends it at once.
class ShotSearch {
 public:
  ShotSearch(LevelPlayer& player, Goal goal, int maxTrials, double maxSeconds)
      : player_(player), goal_(goal), maxTrials_(maxTrials), maxSeconds_(maxSeconds) {}

  std::optional<Candidate> run(const Test& reached, const Rank& preferable, const Test& enough,
                               const std::function<void(const Outcome&)>& seen) {
    auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    // Aim offsets in frames of holding a movement button, nearest first.
    std::vector<int> holds{0};
    for (int h = 3; h <= 90; h += 3) {
      holds.push_back(-h);
      holds.push_back(h);
    }
    // The first shot tries every firing delay; later ones fire at once, so
    // the search reaches deeper within its budget.
    const std::vector<int> waits{0, 40, 80, 120};
    const std::vector<int> firstWaitOnly{0};
    constexpr size_t kBeamWidth = 3;

    std::optional<Candidate> best;
    std::vector<Candidate> beam{{{}, {}}};
    // One depth past the first that reaches the goal: one shot more may earn a better result.
    int reachedAt = 0;
    for (int depth = 1; depth <= 12 && !beam.empty() && (!best || depth == reachedAt + 1); ++depth) {
      std::vector<Candidate> next;
      for (int wait : depth == 1 ? waits : firstWaitOnly) {
        for (const auto& base : beam) {
          for (int h : holds) {
            if (trials_ >= maxTrials_ || elapsed() > maxSeconds_) break;
            Candidate c{base.shots, {}};
            c.shots.push_back({h, wait});
            c.outcome = player_.play(c.shots, goal_);
            ++trials_;
            seen(c.outcome);
            if (reached(c.outcome)) {
              if (!best) reachedAt = depth;
              if (!best || preferable(c.outcome, best->outcome)) best = c;
              if (enough(best->outcome)) return best;
              continue;
            }
            // Shots that play out the same (a delay that changes nothing) keep one place in the beam.
            bool same = std::any_of(next.begin(), next.end(),
                                    [&](const Candidate& n) { return n.outcome.score == c.outcome.score; });
            if (!c.outcome.exhausted && !c.outcome.loaded && !same) next.push_back(std::move(c));
          }
        }
        if (best) break;  // reached at this depth: the other delays change no more than another shot
      }
      std::sort(next.begin(), next.end(),
                [](const Candidate& x, const Candidate& y) { return x.outcome.score > y.outcome.score; });
      if (next.size() > kBeamWidth) next.resize(kBeamWidth);
      beam = std::move(next);
    }
    return best;
  }

  int trials() const { return trials_; }

 private:
  LevelPlayer& player_;
  Goal goal_;
  int maxTrials_;
  double maxSeconds_;
  int trials_ = 0;
};

// The first route the search finds to `reached`, on half the budget; its trials are added to `trials`.
std::optional<Candidate> FirstRoute(LevelPlayer& player, const Goal& goal, SearchBudget budget, const Test& reached,
                                    int& trials) {
  ShotSearch search(player, goal, budget.trials / 2, budget.seconds / 2);
  auto route = search.run(reached, [](const Outcome& a, const Outcome& b) { return a.shots < b.shots; },
                          [](const Outcome&) { return true; }, [](const Outcome&) {});
  trials += search.trials();
  return route;
}

}  // namespace

VerifyResult VerifyScene(const std::string& contentFolder, int scene, SearchBudget budget) {
  auto started = std::chrono::steady_clock::now();
  VerifyResult r;
  r.scene = scene;
  engine::Log::SetEcho(false);
  // A save file of its own: the player's progress must neither steer nor receive the search.
  char folder[] = "/tmp/trickshot-verify-XXXXXX";
  if (mkdtemp(folder)) engine::SetDataFolderOverride(folder);
  LevelPlayer player(contentFolder, scene);
  auto path = player.scenePath();
  if (!path) return r.error = "no such scene", r;
  r.name = *path;
  const Survey survey = player.survey();

  ShotSearch wins(player, {}, budget.trials, budget.seconds);
  auto win = wins.run(
      [&](const Outcome& o) { return o.won || (!player.hasEnemy() && o.loaded); },
      [](const Outcome& a, const Outcome& b) {
        return TierRank(a.tier) > TierRank(b.tier) || (TierRank(a.tier) == TierRank(b.tier) && a.shots < b.shots);
      },
      [&](const Outcome& o) { return TierRank(o.tier) == 4 || !player.hasEnemy(); },
      [&](const Outcome& o) { r.weirdReachable = r.weirdReachable || (o.won && o.weird); });
  r.trials = wins.trials();
  if (win) {
    r.winnable = true;
    r.solution = win->shots;
    r.shotsUsed = win->outcome.shots;
    r.bestTier = win->outcome.tier;
  }

  // The weird thing is worth its own search: the win found above may have left crates standing.
  r.hasWeird = survey.hasWeird;
  if (r.hasWeird && !r.weirdReachable)
    r.weirdReachable =
        FirstRoute(player, {.weird = true}, budget, [](const Outcome& o) { return o.won && o.weird; }, r.trials)
            .has_value();

  // Each gem post must lead somewhere a player can get to.
  for (const Goal& goal : survey.posts) {
    auto route = FirstRoute(player, goal, budget, [](const Outcome& o) { return o.reachedSecret; }, r.trials);
    r.secrets.push_back({goal.secretScene, route.has_value(), route ? route->outcome.shots : 0});
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return r;
}

int VerifyLevels(const std::string& self, const std::string& contentFolder, int onlyScene) {
  engine::Content content;
  content.loadFolder(contentFolder);
  std::vector<int> scenes;
  for (size_t i = 1; i < content.scenes().size(); ++i)
    if ((onlyScene < 0 || static_cast<int>(i) == onlyScene) && !content.scenes()[i].empty()) scenes.push_back(static_cast<int>(i));
  if (onlyScene == 0) scenes = {};
  if (scenes.empty()) {
    std::cerr << "verify: no level to verify\n";
    return 2;
  }

  auto started = std::chrono::steady_clock::now();
  std::vector<VerifyResult> results(scenes.size());
  std::mutex lock;
  size_t nextJob = 0, done = 0;
  const bool tty = isatty(STDERR_FILENO);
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
        std::lock_guard<std::mutex> g(lock);
        if (nextJob >= scenes.size()) return;
        job = nextJob++;
      }
      // Each level in its own process, so class-wide state starts fresh.
      std::string cmd = "'" + self + "' --verify-one " + std::to_string(scenes[job]) + " --content '" + contentFolder + "'";
      std::string output;
      if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        pclose(p);
      }
      VerifyResult r;
      Json j = Json::parse(output, nullptr, false);
      if (j.is_object()) r = VerifyResult::FromJson(j);
      else r.scene = scenes[job], r.error = "the verifier process failed";
      std::lock_guard<std::mutex> g(lock);
      results[job] = r;
      ++done;
      progress();
    }
  };
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < std::min<size_t>(cores, scenes.size()); ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (tty) std::fprintf(stderr, "\n");

  int failures = 0, weirds = 0, weirdsReached = 0;
  std::printf("%-6s %-34s %-9s %-6s %-9s %-6s %-10s %8s\n", "scene", "file", "winnable", "shots", "tier", "weird",
              "secret", "seconds");
  for (const auto& r : results) {
    // The secret levels behind the level's gem posts: "44" reachable, "44!" not.
    std::string secret;
    for (const auto& s : r.secrets) {
      if (!secret.empty()) secret += ',';
      secret += std::to_string(s.scene);
      if (!s.reachable) secret += '!';
    }
    std::printf("%-6d %-34s %-9s %-6d %-9s %-6s %-10s %8.1f%s%s\n", r.scene, r.name.c_str(), r.winnable ? "yes" : "NO",
                r.shotsUsed, r.bestTier.c_str(), !r.hasWeird ? "-" : r.weirdReachable ? "yes" : "no", secret.empty() ? "-" : secret.c_str(),
                r.seconds, r.error.empty() ? "" : "  ", r.error.c_str());
    if (!r.passed()) ++failures;
    weirds += r.hasWeird;
    weirdsReached += r.hasWeird && r.weirdReachable;
  }
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%zu levels, %d not winnable or with a secret out of reach, weird things won in %d of %d, %.1f s\n",
              results.size(), failures, weirdsReached, weirds, total);
  return failures == 0 ? 0 : 1;
}

}  // namespace app
