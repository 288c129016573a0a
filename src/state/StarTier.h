// The star tiers of a regular level, best first, and the best one the
// progress record holds for a level.
#pragma once

#include "state/Controller.h"

namespace game {

enum class StarTier { Platinum, Gold, Silver, Bronze, None };

// A level may hold several tiers; the best counts.
inline StarTier BestTier(int level) {
  using C = Controller;
  return C::Has(C::PlatStar, level)     ? StarTier::Platinum
         : C::Has(C::GoldStar, level)   ? StarTier::Gold
         : C::Has(C::SilverStar, level) ? StarTier::Silver
         : C::Has(C::BronzeStar, level) ? StarTier::Bronze
                                        : StarTier::None;
}

inline const char* TierName(StarTier t) {
  switch (t) {
    case StarTier::Platinum: return "PLATINUM";
    case StarTier::Gold: return "GOLD";
    case StarTier::Silver: return "SILVER";
    case StarTier::Bronze: return "BRONZE";
    case StarTier::None: break;
  }
  return "NO STAR";
}

}  // namespace game
