// The master of a secret level: unlocks the level in the progress record on
// entry, points the menu at the secret page, releases the golden horseshoe once
// every counted crate is gone, and records horseshoe and gem at the win.
#pragma once

#include "level/CrateLevelMaster.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

// CrateNumber, Crates, GemID, Gem, Level, LevelNumber and GotGem come with the base.
class SecretLevelMaster : public CrateLevelMaster<SecretLevelMaster> {
 public:
  static inline int CrateDestroyed = 0;
  static inline engine::ObjectRef HorseShoe;
  engine::ObjectRef GoldHorseShoe;  // inactive until the crates are cleared
  static inline bool gotHorseShoe = false;
  int ScreenID = 0;                 // menu page to open next time

  void start() override;

  // A wooden crate calls this after raising CrateDestroyed.
  static void CheckCrates2();
  // The enemy's defeat in a secret level.
  static void WinSecret();

  static void Describe(engine::ClassBuilder<SecretLevelMaster>& c);
};

}  // namespace game
