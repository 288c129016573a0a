/*
 * Carries a secret level from entry to win. start() prepares the play's class-wide state and tells
 * the menu and the graders where the player is; the two static handlers then work on that state,
 * so they rely on start() having run in this level.
 */
#include "level/SecretLevelMaster.h"

#include "level/Award.h"
#include "level/LevelType.h"
#include "menu/BackGrounds.h"
#include "menu/MenuMater.h"
#include "state/Controller.h"

namespace game {

namespace {
constexpr int kSecretBackground = 4;
}

void SecretLevelMaster::start() {
  StartPlay(CrateDestroyed, HorseShoe, GoldHorseShoe, gotHorseShoe);
  // Entering is enough to unlock it, won or not.
  Controller::Set(Controller::UnlockedSecret, LevelNumber);
  // The page goes into ActiveScreen first, because ActiveLevels copies it; LoadLevel::Load later
  // reads ActiveLevels to reopen the menu there.
  MenuMater::ActiveScreen = ScreenID;
  MenuMater::ActiveLevels = MenuMater::ActiveScreen;
  BackGrounds::ActBG = kSecretBackground;
  AnnounceLevelType(kSecretLevel);
}

// A horseshoe already recorded is not shown again.
void SecretLevelMaster::CheckCrates2() {
  if (!CountReached(CrateDestroyed, HorseShoe) || Controller::Has(Controller::HorseShoe, Level)) return;
  HorseShoe.setActive(true);
  gotHorseShoe = true;
}

// Releasing the horseshoe only sets the flag; it enters the record here, so a play that is not won
// leaves none.
void SecretLevelMaster::WinSecret() {
  if (gotHorseShoe) AwardOnce(Controller::HorseShoe, Controller::HorseShoes, Level);
  RecordGem(GotGem, Gem);
}

void SecretLevelMaster::Describe(engine::ClassBuilder<SecretLevelMaster>& c) {
  DescribeCrateLevel(c);
  c.setting("GoldHorseShoe", &SecretLevelMaster::GoldHorseShoe).setting("ScreenID", &SecretLevelMaster::ScreenID);
  c.classField("CrateDestroyed", &SecretLevelMaster::CrateDestroyed)
      .classField("gotHorseShoe", &SecretLevelMaster::gotHorseShoe)
      .classField("HorseShoe", &SecretLevelMaster::HorseShoe);
  c.classOperation("CheckCrates2", &SecretLevelMaster::CheckCrates2)
      .classOperation("WinSecret", &SecretLevelMaster::WinSecret);
}

TRICKSHOT_COMPONENT(SecretLevelMaster);

}  // namespace game
