// The progress record: everything the game remembers about the player, held
// as class-wide fields that every component reads and writes directly.
//
// Arrays are indexed by level number, gem id or shop slot (0..99 in the
// game's own content). A file may hold shorter arrays, so read flags with
// Controller::Has and raise them with Controller::Set: reading past the end
// gives false, writing past the end grows the array.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "state/PlayerData.h"

namespace game {

class Controller : public engine::Component {
 public:
  static inline std::vector<bool> Weird = std::vector<bool>(100, false);
  static inline std::vector<bool> Skins = std::vector<bool>(100, false);
  static inline std::vector<bool> Guns = std::vector<bool>(100, false);
  static inline std::vector<bool> Gems = std::vector<bool>(100, false);
  static inline std::vector<bool> PlatStar = std::vector<bool>(100, false);
  static inline std::vector<bool> GoldStar = std::vector<bool>(100, false);
  static inline std::vector<bool> SilverStar = std::vector<bool>(100, false);
  static inline std::vector<bool> BronzeStar = std::vector<bool>(100, false);
  static inline std::vector<bool> HorseShoe = std::vector<bool>(100, false);
  static inline std::vector<bool> UnlockedSecret = std::vector<bool>(100, false);
  static inline int Plats = 0;
  static inline int Golds = 0;
  static inline int Silvers = 0;
  static inline int Bronzes = 0;
  static inline int Weirds = 0;
  static inline int HorseShoes = 0;
  static inline int GoldAmmount = 0;
  static inline int ActiveSkin = 1;
  static inline int ActiveGun = 1;
  static inline int ActiveLevel = 0;
  static inline bool Muted = false;
  static inline bool SpaceUnlocked = false;

  // Writes the whole record to the save file (shop purchases call it).
  void SavePlayer();
  // Replaces the record with the save file's, if there is a readable one.
  static void LoadPlayer();

  // Safe flag access for arrays of any length.
  static bool Has(const std::vector<bool>& flags, int index);
  static void Set(std::vector<bool>& flags, int index, bool value = true);
  // Adds to gold or a counter, stopping at the 32-bit limits instead of wrapping.
  static void Add(int& counter, int amount);

  // The record as one value, and back.
  static PlayerData Snapshot();
  static void Restore(const PlayerData& data);
  // Whether the record equals `data`, without copying it (every frame's autosave check).
  static bool Holds(const PlayerData& data);

  static void Describe(engine::ClassBuilder<Controller>& c);
};

}  // namespace game
