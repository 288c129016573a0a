#include "verify/LevelPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/YouWin.h"
#include "objects/GemPost.h"
#include "objects/LevelObject.h"
#include "platform/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace verify {

namespace {

using game::Controller;

// The aim point counts as there within half of one physics step's slide.
constexpr double kAimTolerance = 0.03;
// Frames without a move that mean the aim point rests against a wall: longer
// than an arrow waits after its first fine step before it speeds up.
constexpr int kStuckFrames = 20;
constexpr int kMaxSlideFrames = 900;
constexpr int kScanEvery = 5;
// The gun has settled when it turns less than this in a frame.
constexpr double kStillDegrees = 0.02;
constexpr int kMaxSettleFrames = 400;

// The star tiers, best first, with the record each is earned in.
struct TierName {
  const std::vector<bool>* earned;
  const char* name;
};
const std::array<TierName, 4> kTierNames = {{{&Controller::PlatStar, "platinum"},
                                             {&Controller::GoldStar, "gold"},
                                             {&Controller::SilverStar, "silver"},
                                             {&Controller::BronzeStar, "bronze"}}};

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

engine::Button* ButtonAt(engine::Engine& e, const char* path) {
  engine::Object* o = e.find(path);
  return o ? o->component<engine::Button>() : nullptr;
}

game::GemPost* FindPost(engine::Engine& e, int secretScene) {
  for (auto* post : e.findAll<game::GemPost>())
    if (post->Level == secretScene) return post;
  return nullptr;
}

// Whether a body moves, or an object shows or hides, while nobody touches the
// controls, once what falls at the start has had time to land.
bool SomethingMoves(engine::Engine& e) {
  constexpr int kLandFrames = 60, kWatchFrames = 150;
  auto look = [&] {
    std::vector<std::pair<bool, engine::Vec2>> seen;
    for (engine::Object* o : e.allObjects())
      seen.push_back({o->active(), o->component<engine::RigidBody>() ? o->position().xy() : engine::Vec2{}});
    return seen;
  };
  e.runFrames(kLandFrames);
  auto before = look();
  e.runFrames(kWatchFrames);
  auto after = look();
  if (before.size() != after.size()) return true;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i].first != after[i].first || engine::Distance(before[i].second, after[i].second) > 1e-3) return true;
  return false;
}

}  // namespace

LevelPlayer::LevelPlayer(const std::string& content, int scene)
    : engine_({.contentFolder = content, .headless = true}), scene_(scene) {}

LevelPlayer::LevelPlayer(const std::string& content, int scene, const engine::Json& document, const std::string& file)
    : LevelPlayer(content, scene) {
  engine_.content().setSceneDocument(scene, document, file);
}

// As a fresh runner starts: class fields, random numbers and clocks as new.
void LevelPlayer::restart(const Goal& goal) {
  engine::Registry::Get().resetClassFields();
  Controller::ActiveGun = gun_;
  if (goal.gem >= 0) Controller::Set(Controller::Gems, goal.gem, true);
  engine_.reseed(engine::EngineOptions{}.seed);
  engine_.time() = engine::TimeSettings{};
}

double LevelPlayer::gunRotation() const {
  engine::Object* gun = engine_.find(kGunMount);
  return gun ? gun->rotation() : 0.0;
}

double LevelPlayer::aimX() const {
  engine::Object* aim = engine_.find(kAimPoint);
  return aim ? aim->position().x : 0.0;
}

PlayedShot LevelPlayer::slideAim(double x, const std::function<bool()>& stop) {
  PlayedShot p;
  double from = aimX();
  if (std::abs(x - from) <= kAimTolerance) return p;
  p.direction = x > from ? 1 : -1;
  engine::Button* arrow = ButtonAt(engine_, p.direction > 0 ? kRightButton : kLeftButton);
  if (!arrow) return p.direction = 0, p;
  arrow->press();
  double last = from;
  for (int still = 0; p.holdFrames < kMaxSlideFrames && still < kStuckFrames && !stop();) {
    engine_.runFrame();
    ++p.holdFrames;
    double now = aimX();
    if ((x - now) * p.direction <= kAimTolerance) break;
    still = std::abs(now - last) < 1e-5 ? still + 1 : 0;
    last = now;
  }
  // Looked up again: the frames may have loaded another scene.
  if (engine::Button* b = ButtonAt(engine_, p.direction > 0 ? kRightButton : kLeftButton)) b->release();
  return p;
}

Outcome LevelPlayer::playFromStart(const std::vector<Shot>& shots, const Goal& goal) {
  Outcome out;
  restart(goal);
  if (!engine_.loadSceneNow(scene_)) return out;
  engine_.runFrames(kStartFrames);
  auto* enemy = engine_.findFirst<game::KillEnemy>();
  hasEnemy_ = enemy != nullptr;
  game::GemPost* post = goal.secret() ? FindPost(engine_, goal.secretScene) : nullptr;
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
  // The scene is searched for new projectiles every few frames and after each shot.
  std::vector<engine::ObjectRef> projectiles;
  int untilScan = 0;
  auto track = [&] {
    if (untilScan-- <= 0) {
      projectiles.clear();
      for (engine::Object* o : engine_.allObjects())
        if (IsProjectile(*o)) projectiles.push_back(o->ref());
      untilScan = kScanEvery;
    }
    bool any = false;
    for (const engine::ObjectRef& ref : projectiles)
      if (engine::Object* o = ref.get()) {
        any = true;
        closest = std::min<double>(closest, engine::Distance(o->position().xy(), targetAt));
      }
    return any;
  };
  // Runs up to `frames` frames, fewer when the trial is over; returns those run.
  auto run = [&](int frames) {
    int ran = 0;
    for (; ran < frames && !finished(); ++ran) {
      engine_.runFrame();
      track();
    }
    return ran;
  };

  for (const Shot& s : shots) {
    if (finished()) break;
    if (game::AmmoCount::Ammo < 1) {
      out.exhausted = true;
      break;
    }
    PlayedShot p = slideAim(s.aim, finished);
    p.settleFrames = run(kSettleFrames + s.waitFrames);
    // A gun in slow time turns slowly: it settles when it has stopped turning.
    for (double last = gunRotation(); p.settleFrames < kMaxSettleFrames && !finished(); ++p.settleFrames) {
      engine_.runFrame();
      track();
      double now = gunRotation();
      if (std::abs(now - last) < kStillDegrees) break;
      last = now;
    }
    engine::Button* fire = ButtonAt(engine_, kFireButton);
    if (finished() || !fire) {
      out.played.push_back(p);
      break;
    }
    fire->click();
    untilScan = 0;
    p.fired = true;
    ++out.shots;
    for (int quiet = 0; p.flightFrames < kMaxFlightFrames && !finished() && quiet < kQuietFrames; ++p.flightFrames) {
      engine_.runFrame();
      bool flying = track() || game::ActiveBullets::ActBullets > 0;
      quiet = flying ? 0 : quiet + 1;
    }
    out.played.push_back(p);
  }
  // Posts and the intro load their scene some seconds after the hit.
  engine::Object* fading = transition.get();
  if (!hasEnemy_ || (fading && fading->active())) out.tailFrames = run(kLoadWaitFrames);
  if (getenv("TRICKSHOT_VERIFY_DEBUG")) {
    std::string aims;
    for (const Shot& s : shots)  // appended piece by piece: GCC 12 takes a chain of + here for an overlap
      aims.append(" ").append(std::to_string(s.aim).substr(0, 5)).append("/").append(std::to_string(s.waitFrames));
    std::fprintf(stderr, "trial%s: won %d loaded %d ammo %d crates %d closest %.2f frame %lu\n", aims.c_str(), out.won,
                 out.loaded, game::AmmoCount::Ammo, CratesDestroyed(), closest, (unsigned long)engine_.frameCount());
  }
  if (!finished() && game::AmmoCount::Ammo < 1) out.exhausted = true;
  out.ammoLeft = game::AmmoCount::Ammo;
  out.weird = game::LevelMaster2::GotWeird || game::SecretLevelMaster::gotHorseShoe;
  if (out.won && game::KillEnemy::LevelType == 0) out.tier = TierEarned(game::LevelMaster2::Level);
  out.enemyDown = !game::KillEnemy::IsAlive;
  out.crates = CratesDestroyed();
  out.destroyed = std::max(0, destroyedAtStart - static_cast<int>(engine_.allObjects().size()));
  out.closest = std::min(closest, 1e3);
  return out;
}

Outcome LevelPlayer::play(const std::vector<Shot>& shots, const Goal& goal) {
  std::vector<std::pair<double, int>> key;
  for (const Shot& s : shots) key.push_back({s.aim, s.waitFrames});
  auto [it, fresh] = played_.try_emplace({goal.secretScene, goal.gem, std::move(key)});
  if (fresh) {
    it->second = playFromStart(shots, goal);
    ++trialsPlayed_;
    if (onTrial) onTrial();
  }
  Outcome o = it->second;
  Judge(o, goal);
  return o;
}

void Judge(Outcome& o, const Goal& goal) {
  if (goal.secret()) {
    o.score = (o.reachedSecret ? 1e6 : 0) + o.destroyed - o.closest * 10;
    return;
  }
  if (goal.weird) {
    // Crates first; the enemy only once the weird thing is out. A win
    // without it cannot be mended by a later shot.
    if (o.won && !o.weird) o.exhausted = true;
    o.score = (o.won && o.weird ? 1e6 : 0) + (o.weird ? 1e5 : 0) + 1000.0 * o.crates + o.destroyed -
              o.closest * (o.weird ? 10 : 1);
    return;
  }
  // Every candidate of one depth fired as often: more shots left means an
  // ammunition box opened, which is what the better stars take.
  o.score = (o.won ? 1e6 : 0) + (o.enemyDown ? 1e4 : 0) + 200.0 * o.ammoLeft + 100.0 * o.crates + o.destroyed -
            o.closest * 10;
}

Survey LevelPlayer::survey() {
  Survey s;
  restart({});
  if (!engine_.loadSceneNow(scene_)) return s;
  for (engine::Object* o : engine_.allObjects()) {
    if (auto* m = o->component<game::LevelMaster2>()) s.hasWeird = s.hasWeird || (m->Crates > 0 && m->Weird);
    if (auto* m = o->component<game::SecretLevelMaster>()) s.hasWeird = s.hasWeird || (m->Crates > 0 && m->GoldHorseShoe);
    if (auto* post = o->component<game::GemPost>()) s.posts.push_back({.secretScene = post->Level, .gem = post->Gem});
  }
  s.hasEnemy = engine_.findFirst<game::KillEnemy>() != nullptr;
  engine_.runFrames(kStartFrames);
  s.moving = SomethingMoves(engine_);
  // The aim range: as far as the arrows slide the aim point each way.
  auto never = [] { return false; };
  slideAim(-1e3, never);
  s.aimMin = aimX();
  slideAim(1e3, never);
  s.aimMax = aimX();
  return s;
}

}  // namespace verify
