// The player's comfort settings, kept apart from the progress record in the
// data folder's "settings.json". They change how the game looks, never what
// happens in it, so the headless runner ignores them.
#pragma once

#include <set>
#include <string>

namespace engine {

class Settings {
 public:
  // No camera shake, no flashes, no fades.
  static inline bool reducedMotion = false;
  // The faint line along the barrel while aiming.
  static inline bool aimLine = true;
  // The hints the player no longer needs (a level's hint ends once it is won).
  static inline std::set<std::string> hintsDone;
  static constexpr std::size_t kMostHints = 64, kLongestHintName = 64;

  // DataFolder() + "/settings.json".
  static std::string Path();
  // Reads the file. A missing file gives the defaults quietly; a damaged one
  // gives the defaults and a log line, and is moved aside as
  // "settings.json.damaged-N" (the next free N) so the player's next change
  // does not overwrite it unseen.
  static void Load();
  // Writes every setting (atomically); false with a log line on failure.
  static bool Save();

  // Flip a setting and keep it.
  static void ToggleReducedMotion();
  static void ToggleAimLine();
  static bool HintDone(const std::string& name) { return hintsDone.contains(name); }
  // Keeps the hint as done (writes the file when it was not).
  static void MarkHintDone(const std::string& name);
};

}  // namespace engine
