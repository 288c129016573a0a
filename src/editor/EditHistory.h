// Undo and redo for the editor: the whole level before each change, which is
// small (at most a few hundred pieces), so every step is exact.
#pragma once

#include <vector>

#include "editor/EditorLevel.h"

namespace editor {

class EditHistory {
 public:
  static constexpr size_t kMaxSteps = 200;

  // `before` is the level as it was before a change that has just been made.
  void changed(const EditorLevel& before);
  bool undo(EditorLevel& level);
  bool redo(EditorLevel& level);
  void clear() { undo_.clear(), redo_.clear(); }
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  std::vector<EditorLevel> undo_, redo_;
};

}  // namespace editor
