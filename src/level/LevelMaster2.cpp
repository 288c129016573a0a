/*
 * Sets up a regular level and grades its win. start() copies the placed settings into class-wide
 * fields, which the static methods read, so it must run before them. During play CheckCrates2 may
 * mark the weird thing as released, but that goes into the record only when GiveStar runs.
 * GiveStar and TierFor walk the same tier table; only GiveStar changes the record.
 */
#include "level/LevelMaster2.h"

#include <array>

#include "level/Award.h"
#include "level/LevelType.h"
#include "menu/MenuMater.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace game {

namespace {

bool AtLeast(int shots, int req) { return shots >= req; }
bool Exactly(int shots, int req) { return shots == req; }
bool AtMost(int shots, int req) { return shots <= req; }

// The star tiers, best first: a win earns the first tier not yet held whose
// test the shots left pass.
struct TierRule {
  StarTier tier;
  std::vector<bool>* earned;
  int* count;
  // A pointer, so the table sees the values start() sets for the current level.
  const int* requirement;
  bool (*passes)(int shots, int requirement);
};

// With requirements 3, 2, 1 and 0 from the top, two shots left fail platinum and pass gold, and
// would fail both silver and bronze.
const std::array<TierRule, 4> kTiers = {{
    {StarTier::Platinum, &Controller::PlatStar, &Controller::Plats, &LevelMaster2::PlatReq, AtLeast},
    {StarTier::Gold, &Controller::GoldStar, &Controller::Golds, &LevelMaster2::GoldReq, Exactly},
    {StarTier::Silver, &Controller::SilverStar, &Controller::Silvers, &LevelMaster2::SilverReq, Exactly},
    {StarTier::Bronze, &Controller::BronzeStar, &Controller::Bronzes, &LevelMaster2::BronzeReq, AtMost},
}};

}  // namespace

void LevelMaster2::start() {
  StartPlay(CrateDestroyed2, WeirdThing, Weird, GotWeird);
  PlatReq = PlatRequirement;
  GoldReq = GoldReqRequirement;
  SilverReq = SilverRequirement;
  BronzeReq = BronzeRequirement;
  // The menu opens on this level's page, however the level was reached (NEXT included).
  if (auto page = MenuMater::PageOfLevel(LevelNumber)) MenuMater::ActiveLevels = *page;
  AnnounceLevelType(kRegularLevel);
}

// Shown again on every play that clears the crates, recorded or not.
void LevelMaster2::CheckCrates2() {
  if (!CountReached(CrateDestroyed2, WeirdThing)) return;
  GotWeird = true;
  WeirdThing.setActive(true);
}

void LevelMaster2::GiveStar() {
  const int shots = AmmoCount::Ammo;
  for (const TierRule& tier : kTiers) {
    // A tier already held does not end the search, as AwardOnce returns false for it. If platinum
    // and gold both require 2, a first win with two shots left earns platinum and a second one
    // gold.
    if (tier.passes(shots, *tier.requirement) && AwardOnce(*tier.earned, *tier.count, Level)) break;
  }
  if (GotWeird) AwardOnce(Controller::Weird, Controller::Weirds, Level);
  RecordGem(GotGem, Gem);
}

// Grades the shots alone, whatever is already held, so a replay with the same count gets the same
// tier.
StarTier LevelMaster2::TierFor(int shots) {
  for (const TierRule& tier : kTiers)
    if (tier.passes(shots, *tier.requirement)) return tier.tier;
  return StarTier::None;
}

void LevelMaster2::Describe(engine::ClassBuilder<LevelMaster2>& c) {
  DescribeCrateLevel(c);
  c.setting("PlatRequirement", &LevelMaster2::PlatRequirement)
      .setting("GoldReqRequirement", &LevelMaster2::GoldReqRequirement)
      .setting("SilverRequirement", &LevelMaster2::SilverRequirement)
      .setting("BronzeRequirement", &LevelMaster2::BronzeRequirement)
      .setting("Weird", &LevelMaster2::Weird);
  c.classField("GotWeird", &LevelMaster2::GotWeird)
      .classField("CrateDestroyed2", &LevelMaster2::CrateDestroyed2)
      .classField("PlatReq", &LevelMaster2::PlatReq)
      .classField("GoldReq", &LevelMaster2::GoldReq)
      .classField("SilverReq", &LevelMaster2::SilverReq)
      .classField("BronzeReq", &LevelMaster2::BronzeReq);
  c.classOperation("CheckCrates2", &LevelMaster2::CheckCrates2).classOperation("GiveStar", &LevelMaster2::GiveStar);
}

TRICKSHOT_COMPONENT(LevelMaster2);

}  // namespace game
