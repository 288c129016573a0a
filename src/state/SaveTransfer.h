// Progress that travels: a save file from another phone or computer taken in
// place of this one's. The file is read with the save file's own reader
// first; one that does not read as a record is refused and nothing changes.
// The progress it replaces is kept beside it as "player.kys.before-import-N".
#pragma once

#include <string>

namespace game {

class SaveTransfer {
 public:
  struct Result {
    bool imported = false;
    std::string line;  // one line for the player, whichever way it went
  };

  // Takes the save file at `file` as the player's progress: the save file is
  // replaced and the progress record read from it again.
  static Result Import(const std::string& file);
};

}  // namespace game
