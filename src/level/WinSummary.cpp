/*
 * Fills the win screen once, when it starts. KillEnemy::LevelType decides which master's
 * class-wide finds are read and whether stars are shown, while YouWin supplies the shots left and
 * the gold held at the start. Nothing is refreshed later, so these values must be settled before
 * the screen starts.
 */
#include "level/WinSummary.h"

#include <string>

#include "level/KillEnemy.h"
#include "level/LevelMaster2.h"
#include "level/LevelType.h"
#include "level/SecretLevelMaster.h"
#include "level/ShowSolution.h"
#include "level/SpaceLevelMaster.h"
#include "level/YouWin.h"
#include "state/Controller.h"
#include "state/StarTier.h"

namespace game {

namespace {

// A label left unset in the scene is skipped.
void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The finds of this play, in the words of the screen.
std::string FoundText() {
  std::string found;
  // The gap goes in only before a second find, as in "WEIRD THING FOUND!   GEM FOUND!".
  auto add = [&](bool got, const char* what) {
    if (!got) return;
    found += (found.empty() ? "" : "   ");
    found += what;
  };
  // The masters' flags are class-wide and can outlast their level, so only those of the level type
  // just played are read.
  switch (KillEnemy::LevelType) {
    case kRegularLevel:
      add(LevelMaster2::GotWeird, "WEIRD THING FOUND!");
      add(LevelMaster2::GotGem, "GEM FOUND!");
      break;
    case kSecretLevel:
      add(SecretLevelMaster::gotHorseShoe, "HORSESHOE FOUND!");
      add(SecretLevelMaster::GotGem, "GEM FOUND!");
      break;
    case kSpaceLevel: add(SpaceLevelMaster::GotGem, "GEM FOUND!"); break;
    default: break;
  }
  return found;
}

}  // namespace

void WinSummary::start() {
  showTiers();
  // A solution on show pays nothing: its gold goes with the replay.
  const bool onShow = ShowSolution::OnShow && ShowSolution::OnShow();
  // The net change since the level began: from 120 to 145 gold shows "+25 GOLD". At zero or below,
  // the text stays empty and still replaces whatever the label held.
  const int paid = onShow ? 0 : Controller::GoldAmmount - YouWin::GoldAtLevelStart();
  // Appended, not "+" + ...: GCC 12 warns about that form at -O3 (a false -Wrestrict).
  std::string gold;
  if (paid > 0) gold.append("+").append(std::to_string(paid)).append(" GOLD");
  Say(Gold, gold);
  Say(Found, FoundText());
}

// Only regular levels are graded by stars.
void WinSummary::showTiers() {
  const bool graded = KillEnemy::LevelType == kRegularLevel;
  Tiers.setActive(graded);
  if (!graded) return;
  // The earned tier comes from this play's shots alone, the best one from the level's record, so
  // the two can differ.
  const StarTier earned = LevelMaster2::TierFor(YouWin::ShotsLeftAtWin());
  const StarTier best = BestTier(LevelMaster2::Level);
  auto star = [&](StarTier t) {
    const size_t i = static_cast<size_t>(t);
    // A tier beyond the end of Stars gets an empty sprite instead of reading past the vector.
    return i < Stars.size() ? Stars[i] : engine::SpriteRef{};
  };
  if (ThisStar) ThisStar->overrideSprite = star(earned);
  if (BestStar) BestStar->overrideSprite = star(best);
  Say(ThisLabel, std::string("THIS WIN\n") + TierName(earned));
  Say(BestLabel, std::string("BEST\n") + TierName(best));
}

void WinSummary::Describe(engine::ClassBuilder<WinSummary>& c) {
  c.setting("Stars", &WinSummary::Stars)
      .setting("Tiers", &WinSummary::Tiers)
      .setting("ThisStar", &WinSummary::ThisStar)
      .setting("ThisLabel", &WinSummary::ThisLabel)
      .setting("BestStar", &WinSummary::BestStar)
      .setting("BestLabel", &WinSummary::BestLabel)
      .setting("Gold", &WinSummary::Gold)
      .setting("Found", &WinSummary::Found);
}

TRICKSHOT_COMPONENT(WinSummary);

}  // namespace game
