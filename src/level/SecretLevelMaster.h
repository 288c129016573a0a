// The master of a secret level: unlocks the level in the progress record on
// entry, points the menu at the secret page, releases the golden horseshoe once
// every counted crate is gone, and records horseshoe and gem at the win.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class SecretLevelMaster : public engine::Component {
 public:
  static inline int CrateNumber = 0;
  int Crates = 0;
  int GemID = 0;
  static inline int Gem = 0;
  static inline int CrateDestroyed = 0;
  static inline int Level = 0;
  int LevelNumber = 0;
  static inline engine::ObjectRef HorseShoe;
  engine::ObjectRef GoldHorseShoe;  // inactive until the crates are cleared
  static inline bool gotHorseShoe = false;
  static inline bool GotGem = false;
  int ScreenID = 0;                 // menu page to open next time

  void start() override;

  // A wooden crate calls this after raising CrateDestroyed.
  static void CheckCrates2();
  // The enemy's defeat in a secret level.
  static void WinSecret();

  static void Describe(engine::ClassBuilder<SecretLevelMaster>& c);
};

}  // namespace game
