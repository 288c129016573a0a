/*
 * Swaps whole levels between two stacks: undo and redo save the current level on the other stack
 * before replacing it, and a new change empties redo.
 */
#include "editor/EditHistory.h"

namespace editor {

void EditHistory::changed(const EditorLevel& before) {
  undo_.push_back(before);
  // The 201st step pushes out the oldest one.
  if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

bool EditHistory::undo(EditorLevel& level) {
  if (undo_.empty()) return false;
  redo_.push_back(level);
  level = std::move(undo_.back());
  undo_.pop_back();
  return true;
}

bool EditHistory::redo(EditorLevel& level) {
  if (redo_.empty()) return false;
  undo_.push_back(level);
  level = std::move(redo_.back());
  redo_.pop_back();
  return true;
}

}  // namespace editor
