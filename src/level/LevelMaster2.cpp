#include "level/LevelMaster2.h"

#include <array>
#include <limits>

#include "level/Award.h"
#include "level/LevelType.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

namespace game {

namespace {

bool AtLeast(int shots, int req) { return shots >= req; }
bool Exactly(int shots, int req) { return shots == req; }
bool AtMost(int shots, int req) { return shots <= req; }

// The star tiers, best first: a win earns the first tier not yet held whose
// test the shots left pass.
struct StarTier {
  std::vector<bool>* earned;
  int* count;
  const int* requirement;
  bool (*passes)(int shots, int requirement);
};

const std::array<StarTier, 4> kTiers = {{
    {&Controller::PlatStar, &Controller::Plats, &LevelMaster2::PlatReq, AtLeast},
    {&Controller::GoldStar, &Controller::Golds, &LevelMaster2::GoldReq, Exactly},
    {&Controller::SilverStar, &Controller::Silvers, &LevelMaster2::SilverReq, Exactly},
    {&Controller::BronzeStar, &Controller::Bronzes, &LevelMaster2::BronzeReq, AtMost},
}};

}  // namespace

void LevelMaster2::start() {
  CrateDestroyed2 = 0;
  PlatReq = PlatRequirement;
  GoldReq = GoldReqRequirement;
  SilverReq = SilverRequirement;
  BronzeReq = BronzeRequirement;
  Level = LevelNumber;
  CrateNumber = Crates;
  WeirdThing = Weird;
  GotWeird = false;
  GotGem = false;
  Gem = GemID;
  AnnounceLevelType(kRegularLevel);
}

// Equal, not at least: a crate past the count does not release it again. A
// weird thing left over from an earlier scene is an empty handle: nothing.
void LevelMaster2::CheckCrates2() {
  if (CrateDestroyed2 != CrateNumber || !WeirdThing) return;
  GotWeird = true;
  WeirdThing.setActive(true);
}

void LevelMaster2::GiveStar() {
  const int shots = AmmoCount::Ammo;
  for (const StarTier& tier : kTiers) {
    if (tier.passes(shots, *tier.requirement) && AwardOnce(*tier.earned, *tier.count, Level)) break;
  }
  if (GotWeird) AwardOnce(Controller::Weird, Controller::Weirds, Level);
  if (GotGem && !Controller::Has(Controller::Gems, Gem)) Controller::Set(Controller::Gems, Gem);
}

void LevelMaster2::Describe(engine::ClassBuilder<LevelMaster2>& c) {
  constexpr long kMaxCount = std::numeric_limits<int>::max();
  c.setting("GemID", &LevelMaster2::GemID).range(0, 99)
      .setting("Crates", &LevelMaster2::Crates).range(0, kMaxCount)
      .setting("LevelNumber", &LevelMaster2::LevelNumber).range(0, 99)
      .setting("PlatRequirement", &LevelMaster2::PlatRequirement)
      .setting("GoldReqRequirement", &LevelMaster2::GoldReqRequirement)
      .setting("SilverRequirement", &LevelMaster2::SilverRequirement)
      .setting("BronzeRequirement", &LevelMaster2::BronzeRequirement)
      .setting("Weird", &LevelMaster2::Weird);
  c.classField("CrateNumber", &LevelMaster2::CrateNumber)
      .classField("Gem", &LevelMaster2::Gem)
      .classField("GotWeird", &LevelMaster2::GotWeird)
      .classField("CrateDestroyed2", &LevelMaster2::CrateDestroyed2)
      .classField("Level", &LevelMaster2::Level)
      .classField("PlatReq", &LevelMaster2::PlatReq)
      .classField("GoldReq", &LevelMaster2::GoldReq)
      .classField("SilverReq", &LevelMaster2::SilverReq)
      .classField("BronzeReq", &LevelMaster2::BronzeReq)
      .classField("GotGem", &LevelMaster2::GotGem);
  c.classOperation("CheckCrates2", &LevelMaster2::CheckCrates2).classOperation("GiveStar", &LevelMaster2::GiveStar);
}

TRICKSHOT_COMPONENT(LevelMaster2);

}  // namespace game
