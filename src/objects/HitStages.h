// Hit points that break an object in stages (wooden fences, posts). A bullet
// takes one point, an explosion five; the look changes at exactly the
// "cracked" value and again at or below the "destroyed" value. In between,
// and above, the last look stays.
#pragma once

namespace game {

struct HitStages {
  int bulletDamage;
  int explosionDamage;
  int cracked;    // exactly this many points left: the cracked / broken look
  int destroyed;  // this many or fewer: the destroyed look
};

//                                  bullet  explosion  cracked  destroyed
inline constexpr HitStages kFenceStages{1,     5,         1,       0};
inline constexpr HitStages kPostStages{1,      5,         0,       -2};

enum class HitStage { Unchanged, Cracked, Destroyed };

constexpr HitStage StageAt(int hp, const HitStages& s) {
  if (hp == s.cracked) return HitStage::Cracked;
  if (hp <= s.destroyed) return HitStage::Destroyed;
  return HitStage::Unchanged;
}

}  // namespace game
