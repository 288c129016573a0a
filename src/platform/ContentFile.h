// Reads one content file as JSON. A file that cannot be read, is no JSON,
// nests too deep or holds a number beyond the range of a double is refused
// with one error naming the file and the line, and for a number also the
// object and setting it sits in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// A content file larger than this is refused unread.
inline constexpr size_t kMaxContentFileBytes = size_t{16} << 20;
// Arrays and objects nested deeper than this are refused before parsing, so
// that nothing reading the content recurses deeper (content needs about 20).
inline constexpr int kMaxJsonDepth = 1000;

// Parses JSON text read from `where` (a file name, "share code"), with the
// checks of a content file (depth, numbers); errors start with `where`.
std::optional<Json> ParseJsonText(const std::string& text, const std::string& where, std::string& error);

// Parses a JSON file (a regular file of at most kMaxContentFileBytes); on failure returns nullopt and the error.
std::optional<Json> ReadJsonFile(const std::string& path, std::string& error);

}  // namespace engine
