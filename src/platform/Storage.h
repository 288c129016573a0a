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

// What sits at a path, links followed: nothing, a regular file, or something
// else (a folder, a device).
enum class PathKind { Missing, File, NotAFile };
PathKind KindOf(const std::string& path);

// True when the file can be opened for reading.
bool Readable(const std::string& path);

// Why ReadWholeFile gave nothing: the file could not be opened or read at
// all (no permission, not a regular file, an I/O error), or it is too large.
enum class ReadFailure { None, CannotRead, TooLarge };

// The whole file, or nullopt with the reason; a file over maxBytes is refused
// unread.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& error,
                                                  ReadFailure* failure = nullptr);

// The file that `path` names once every symbolic link on the way is followed
// (a relative link counts from its own folder); `path` when it is no link.
std::string FollowLinks(const std::string& path);

// Renames `path` to `path + suffix + N` for the first N from 1 that is not
// taken and returns the new name; nullopt with the reason when it cannot.
std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix, std::string& error);

// Removes the temporary files that WriteFileAtomically(path) left behind in
// runs that were killed mid-write (their process is gone); returns how many.
int RemoveLeftoverTemporaries(const std::string& path);

// Writes a temporary file beside `path`, syncs it and renames it over `path`,
// creating the folder if missing. A link at `path` is followed: its target is
// replaced and the link stays. Returns false with the reason on failure;
// the old file is then untouched and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// Removes the file at `path` (none there is no fault) and makes the removal
// last as a write does. Returns false with the reason when it stays.
bool RemoveFile(const std::string& path, std::string& error);

}  // namespace engine
