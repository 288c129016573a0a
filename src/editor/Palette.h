// The objects a level in the editor is made of: each kind a content template
// players know, with the icon the palette shows, how it is placed and the
// settings the level file gives it.
#pragma once

#include <span>
#include <string>

#include "platform/Math.h"

namespace editor {

struct PieceKind {
  const char* id;        // in level files and button names ("Crate", "MetalCrate", ...)
  const char* label;     // under the palette button
  const char* templateName;
  const char* icon;      // sprite
  engine::Vec2 scale{1, 1};
  bool single = false;   // at most one in a level (the enemy, the weird thing)
  bool run = false;      // rides between two run ends (carts)
  const char* runA = nullptr;  // the settings that name its run ends
  const char* runB = nullptr;
};

std::span<const PieceKind> PieceKinds();
const PieceKind* FindPieceKind(const std::string& id);

}  // namespace editor
