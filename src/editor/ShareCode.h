// Share codes: a level in a line of URL-safe characters, for a link
// (.../#level=CODE) or a command line. A code is its format's version (one
// character, "1"), then base64url (no padding) of the zlib-compressed compact
// form of the level: a JSON array of its settings and objects, positions to
// a thousandth of a unit. A code is outside input: it is read with limits on
// its length and on what it unpacks to, and the level is checked as any
// level is (see Level.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "editor/Level.h"

namespace editor {

inline constexpr char kShareCodeVersion = '1';
// Longer codes are refused unread; a level of 200 objects takes about 5,000.
inline constexpr size_t kMaxShareCodeChars = 16384;
// What a code may unpack to (a level of 200 objects is about 12 KB): a code
// that unpacks to more is refused before it is all unpacked.
inline constexpr size_t kMaxShareCodeUnpacked = size_t{256} << 10;

std::string EncodeShareCode(const Level& level);
// The level of a code; nullopt and one line naming what is wrong.
std::optional<Level> DecodeShareCode(const std::string& code, std::string& error);

// Whether a command-line word is meant as a code rather than a file name:
// only code characters, and no file of that name.
bool LooksLikeShareCode(const std::string& word);

}  // namespace editor
