// Level files: a level as a scene file of the content's format (see
// Level.h), in the data folder's levels/ or anywhere a player keeps one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "editor/Level.h"

namespace editor {

// A larger file is refused unread (a level of 200 objects is about 40 KB).
inline constexpr size_t kMaxLevelFileBytes = size_t{4} << 20;

// Reads and checks a level file; nullopt and one line naming the file and what.
std::optional<Level> ReadLevelFile(const std::string& path, std::string& error);
// The same for text read elsewhere; `where` starts the error line.
std::optional<Level> ReadLevelText(const std::string& text, const std::string& where, std::string& error);
// Writes the level's scene through a temporary file renamed into place.
bool WriteLevelFile(const std::string& path, const Level& level, std::string& error);

// The folder of the player's own levels: the data folder's levels/.
std::string LevelsFolder();

}  // namespace editor
