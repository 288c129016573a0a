// Playing an own or shared level as a scene of the game: it is held in the
// engine's content at one build index, so Retry and R reload it and the
// win and game-over screens work as in any level. While it plays, the
// progress record is guarded (see RecordGuard.h).
#pragma once

#include <optional>
#include <string>

#include "editor/Level.h"
#include "verify/Verifier.h"

namespace engine {
class Engine;
}

namespace editor {

// The build index own and shared levels play at (and are verified at).
inline constexpr int kOwnLevelScene = verify::kDocumentScene;

// Puts the level's scene at kOwnLevelScene; `file` names it in load errors
// ("levels/NAME.json", "share code"). Load it with loadScene(kOwnLevelScene).
void InstallOwnLevel(engine::Engine& engine, const Level& level, const std::string& file);

// A level to play from the command line, and where its best result is kept.
struct OwnLevelPlay {
  Level level;
  std::string file;      // the level file, or "share code"
  std::string bestPath;  // beside the file; for a code, in the data folder's levels/
};
// A share code or a level file (a word that is a file's name is the file).
std::optional<OwnLevelPlay> ReadOwnLevel(const std::string& codeOrFile, std::string& error);
// Installs the level, guards the record and keeps the best result, after the
// game's services (the autosave and the record guard's hooks) are installed;
// returns the build index to load.
int PrepareOwnLevel(engine::Engine& engine, const OwnLevelPlay& play);

}  // namespace editor
