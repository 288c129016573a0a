// Playing an own or shared level never changes the progress record: no
// stars, gold, gems or unlocks. From the frame the own level's scene is
// entered the autosave writes nothing, and the record goes back to what it
// was then as soon as another scene loads (the menu, the editor) or the game
// quits. The level's star is graded at level number 0, which the guard
// clears on entry, so the tier a play earned can be read (see PlayedTier).
#pragma once

#include <optional>

#include "state/PlayerData.h"

namespace engine {
class Engine;
}

namespace game {
enum class StarTier;
}

namespace editor {

class RecordGuard {
 public:
  // Hooks the guard into the engine's end of frame and shutdown (after the autosave's).
  static void Install(engine::Engine& engine);
  // Guards from now on (before loading the own level between frames).
  static void Enter();
  static bool Guarding() { return entered_.has_value(); }
  // The tier the current play of the own level earned (none before its win).
  static game::StarTier PlayedTier();

 private:
  static void Leave();
  static inline std::optional<game::PlayerData> entered_;
};

}  // namespace editor
