// The scenes the editor adds to the content's list, held in memory under
// build indices past it: the editor itself, and the level it plays (a test
// play, one of my levels, or a level from a share code).
#pragma once

#include <string>

#include "editor/Level.h"

namespace engine {
class Engine;
}

namespace editor {

inline constexpr int kEditorScene = 60;  // the level plays at OwnLevel.h's kOwnLevelScene

// Asks for the editor scene (switched at the end of the frame).
void OpenEditor(engine::Engine& engine);
// Asks for a level of one's own; with `backToEditor` (a test play) its win
// screen's Next and an EDIT button go back to the editor. `file` names it in errors.
void PlayLevel(engine::Engine& engine, const Level& level, const std::string& file, bool backToEditor);

}  // namespace editor
