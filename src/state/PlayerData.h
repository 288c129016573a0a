// The progress record as it travels to and from the save file: the 22 fields
// of the class-wide record, in the order the file lists them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

struct PlayerData {
  // Length of every flag array at first start; a loaded file may hold others.
  static constexpr std::size_t kDefaultArrayLength = 100;

  std::vector<bool> Weird, Skins, Guns, Gems, PlatStar, GoldStar, SilverStar, BronzeStar, HorseShoe, UnlockedSecret;
  int32_t Plats = 0, Golds = 0, Silvers = 0, Bronzes = 0, Weirds = 0, HorseShoes = 0, GoldAmmount = 0, ActiveSkin = 1,
          ActiveGun = 1, ActiveLevel = 0;
  bool Muted = false, SpaceUnlocked = false;

  // The first-start record: ten arrays of 100 false flags, skin and gun 1.
  static PlayerData Defaults();

  bool operator==(const PlayerData&) const = default;
};

inline PlayerData PlayerData::Defaults() {
  PlayerData d;
  for (std::vector<bool>* a : {&d.Weird, &d.Skins, &d.Guns, &d.Gems, &d.PlatStar, &d.GoldStar, &d.SilverStar,
                               &d.BronzeStar, &d.HorseShoe, &d.UnlockedSecret})
    a->assign(kDefaultArrayLength, false);
  return d;
}

}  // namespace game
