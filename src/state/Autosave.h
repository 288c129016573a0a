// Keeps the save file equal to the progress record: at the end of every
// frame in which the record changed, and when the game quits, the whole
// record is written (same file, same format as a purchase writes).
//
// A record that has not met the save file yet in this run (no read, no
// write, while a file exists) is the defaults plus whatever changed since,
// not the player's progress: it is never written over that file.
#pragma once

#include <optional>

#include "state/PlayerData.h"

namespace engine {
class Engine;
}

namespace game {

class Autosave {
 public:
  // Hooks the autosave into the engine's end of frame and shutdown.
  static void Install(engine::Engine& engine);
  static void Uninstall();
  static bool Installed() { return installed_; }
  // Writes the record if it differs from what the file is known to hold. A
  // record whose write failed is tried again only once it changes, or when
  // `retry` asks for it. False when the file is left lacking the record's changes.
  static bool Flush(bool retry = false);
  // Tells the autosave what the file now holds (after any read or write).
  static void Written(const PlayerData& data);
  // A read found no usable file: the record in memory is the player's from now on.
  static void NothingRead();

 private:
  static inline bool installed_ = false;
  static inline bool reconciled_ = false;  // the record has met the file (read, found none, or written)
  static inline std::optional<PlayerData> fileHolds_;
  static inline std::optional<PlayerData> failedToWrite_;
};

}  // namespace game
