// The master of a regular level: copies the level's requirements into
// class-wide state when it starts, releases the weird thing once every counted
// crate is gone, and grades the win by the shots left.
#pragma once

#include "level/CrateLevelMaster.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "state/StarTier.h"

namespace game {

// CrateNumber, Gem, GemID, Crates, Level, LevelNumber and GotGem come with the base.
class LevelMaster2 : public CrateLevelMaster<LevelMaster2> {
 public:
  static inline bool GotWeird = false;
  static inline int CrateDestroyed2 = 0;
  static inline int PlatReq = 0;
  int PlatRequirement = 0;     // shots left: at least
  static inline int GoldReq = 0;
  int GoldReqRequirement = 0;  // shots left: exactly
  static inline int SilverReq = 0;
  int SilverRequirement = 0;   // shots left: exactly
  static inline int BronzeReq = 0;
  int BronzeRequirement = 0;   // shots left: at most
  static inline engine::ObjectRef WeirdThing;
  engine::ObjectRef Weird;     // inactive until the crates are cleared

  void start() override;

  // A wooden crate calls this after raising CrateDestroyed2.
  static void CheckCrates2();
  // The enemy's defeat in a regular level.
  static void GiveStar();
  // The best tier whose test `shots` left pass, held already or not.
  static StarTier TierFor(int shots);

  static void Describe(engine::ClassBuilder<LevelMaster2>& c);
};

}  // namespace game
