#include "state/Controller.h"

#include "platform/Log.h"
#include "state/Autosave.h"
#include "state/SaveSystem.h"

namespace game {

void Controller::SavePlayer() { SaveSystem::SavePlayer(this); }

void Controller::LoadPlayer() {
  // Whatever was earned since the last write goes to the file first, so the
  // reload cannot throw it away; if it cannot be written, the file is older
  // than the record and is not read.
  if (!Autosave::Flush(true)) {
    engine::Log::Write("save file not reloaded: it lacks progress that could not be written to it");
    return;
  }
  if (auto data = SaveSystem::LoadPlayer()) {
    Restore(*data);
    Autosave::Written(*data);
  } else {
    Autosave::NothingRead();
  }
}

bool Controller::Has(const std::vector<bool>& flags, int index) {
  return index >= 0 && static_cast<size_t>(index) < flags.size() && flags[static_cast<size_t>(index)];
}

void Controller::Set(std::vector<bool>& flags, int index, bool value) {
  if (index < 0) {
    engine::Log::Write("progress index " + std::to_string(index) + " is below 0; ignored");
    return;
  }
  if (static_cast<size_t>(index) >= flags.size()) flags.resize(static_cast<size_t>(index) + 1, false);
  flags[static_cast<size_t>(index)] = value;
}

PlayerData Controller::Snapshot() {
  return {Weird,  Skins,  Guns,    Gems,    PlatStar,   GoldStar,    SilverStar, BronzeStar, HorseShoe,
          UnlockedSecret, Plats,   Golds,   Silvers,    Bronzes,     Weirds,     HorseShoes, GoldAmmount,
          ActiveSkin,     ActiveGun, ActiveLevel, Muted, SpaceUnlocked};
}

void Controller::Restore(const PlayerData& d) {
  Weird = d.Weird;
  Skins = d.Skins;
  Guns = d.Guns;
  Gems = d.Gems;
  PlatStar = d.PlatStar;
  GoldStar = d.GoldStar;
  SilverStar = d.SilverStar;
  BronzeStar = d.BronzeStar;
  HorseShoe = d.HorseShoe;
  UnlockedSecret = d.UnlockedSecret;
  Plats = d.Plats;
  Golds = d.Golds;
  Silvers = d.Silvers;
  Bronzes = d.Bronzes;
  Weirds = d.Weirds;
  HorseShoes = d.HorseShoes;
  GoldAmmount = d.GoldAmmount;
  ActiveSkin = d.ActiveSkin;
  ActiveGun = d.ActiveGun;
  ActiveLevel = d.ActiveLevel;
  Muted = d.Muted;
  SpaceUnlocked = d.SpaceUnlocked;
}

void Controller::Describe(engine::ClassBuilder<Controller>& c) {
  c.classField("Weird", &Weird)
      .classField("Skins", &Skins)
      .classField("Guns", &Guns)
      .classField("Gems", &Gems)
      .classField("PlatStar", &PlatStar)
      .classField("GoldStar", &GoldStar)
      .classField("SilverStar", &SilverStar)
      .classField("BronzeStar", &BronzeStar)
      .classField("HorseShoe", &HorseShoe)
      .classField("UnlockedSecret", &UnlockedSecret)
      .classField("Plats", &Plats)
      .classField("Golds", &Golds)
      .classField("Silvers", &Silvers)
      .classField("Bronzes", &Bronzes)
      .classField("Weirds", &Weirds)
      .classField("HorseShoes", &HorseShoes)
      .classField("GoldAmmount", &GoldAmmount)
      .classField("ActiveSkin", &ActiveSkin)
      .classField("ActiveGun", &ActiveGun)
      .classField("ActiveLevel", &ActiveLevel)
      .classField("Muted", &Muted)
      .classField("SpaceUnlocked", &SpaceUnlocked)
      .operation("SavePlayer", &Controller::SavePlayer)
      .classOperation("LoadPlayer", &Controller::LoadPlayer);
}

TRICKSHOT_COMPONENT(Controller);

}  // namespace game
