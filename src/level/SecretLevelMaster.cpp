#include "level/SecretLevelMaster.h"

#include <limits>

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
  CrateDestroyed = 0;
  Level = LevelNumber;
  CrateNumber = Crates;
  Gem = GemID;
  HorseShoe = GoldHorseShoe;
  gotHorseShoe = false;
  GotGem = false;
  // Entering is enough to unlock it, won or not.
  Controller::Set(Controller::UnlockedSecret, LevelNumber);
  MenuMater::ActiveScreen = ScreenID;
  MenuMater::ActiveLevels = MenuMater::ActiveScreen;
  BackGrounds::ActBG = kSecretBackground;
  AnnounceLevelType(kSecretLevel);
}

// Equal, not at least; a horseshoe already recorded is not shown again, and
// one left over from an earlier scene is an empty handle.
void SecretLevelMaster::CheckCrates2() {
  if (CrateDestroyed != CrateNumber || Controller::Has(Controller::HorseShoe, Level) || !HorseShoe) return;
  HorseShoe.setActive(true);
  gotHorseShoe = true;
}

void SecretLevelMaster::WinSecret() {
  if (gotHorseShoe) AwardOnce(Controller::HorseShoe, Controller::HorseShoes, Level);
  if (GotGem) Controller::Set(Controller::Gems, Gem);
}

void SecretLevelMaster::Describe(engine::ClassBuilder<SecretLevelMaster>& c) {
  c.setting("Crates", &SecretLevelMaster::Crates).range(0, std::numeric_limits<int>::max())
      .setting("GemID", &SecretLevelMaster::GemID).range(0, 99)
      .setting("LevelNumber", &SecretLevelMaster::LevelNumber).range(0, 99)
      .setting("GoldHorseShoe", &SecretLevelMaster::GoldHorseShoe)
      .setting("ScreenID", &SecretLevelMaster::ScreenID);
  c.classField("CrateNumber", &SecretLevelMaster::CrateNumber)
      .classField("Gem", &SecretLevelMaster::Gem)
      .classField("CrateDestroyed", &SecretLevelMaster::CrateDestroyed)
      .classField("Level", &SecretLevelMaster::Level)
      .classField("gotHorseShoe", &SecretLevelMaster::gotHorseShoe)
      .classField("GotGem", &SecretLevelMaster::GotGem);
  c.classOperation("CheckCrates2", &SecretLevelMaster::CheckCrates2)
      .classOperation("WinSecret", &SecretLevelMaster::WinSecret);
}

TRICKSHOT_COMPONENT(SecretLevelMaster);

}  // namespace game
