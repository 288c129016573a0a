// The persistent per-user data folder and the few file operations the game
// needs: exists, read whole, replace whole. None of them throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// First that is set: the override, $TRICKSHOT_DATA_DIR, $XDG_DATA_HOME/trickshot,
// $HOME/.local/share/trickshot. The folder need not exist yet.
std::string DataFolder();

// Replaces every other source of DataFolder(); an empty string clears it.
void SetDataFolderOverride(std::string folder);

// True for a regular file (or a link to one).
bool FileExists(const std::string& path);

// The whole file, or nullopt with the reason; a file over maxBytes is refused
// unread.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& error);

// Writes a temporary file beside `path`, syncs it and renames it over `path`,
// creating the folder if missing. Returns false with the reason on failure;
// the old file is then untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
