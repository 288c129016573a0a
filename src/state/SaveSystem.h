// Reads and writes the save file: the data folder + "/player.kys", one
// "PlayerData" record in MS-NRBF. A write goes to a temporary file that is
// renamed over the old one, so a failed write never loses the previous file.
#pragma once

#include <optional>
#include <string>

#include "state/PlayerData.h"

namespace game {

class Controller;

class SaveSystem {
 public:
  static std::string SavePath();
  // Writes the current record. Failures are logged, never thrown; returns false then.
  static bool SavePlayer(Controller* player);
  // The file's record, or nothing (logged: "SE FODEU" when there is no file,
  // the reason when it cannot be read).
  static std::optional<PlayerData> LoadPlayer();
  // Writes a given record (the autosave); false on failure, logged.
  static bool Write(const PlayerData& data);
};

}  // namespace game
