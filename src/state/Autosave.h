// Keeps the save file equal to the progress record: at the end of every
// frame in which the record changed, and when the game quits, the whole
// record is written (same file, same format as a purchase writes).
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
  // Writes the record if it differs from what the file is known to hold.
  static void Flush();
  // Tells the autosave what the file now holds (after any read or write).
  static void Written(const PlayerData& data);

 private:
  static inline bool installed_ = false;
  static inline std::optional<PlayerData> fileHolds_;
  static inline std::optional<PlayerData> failedToWrite_;  // not retried until the record changes again
};

}  // namespace game
