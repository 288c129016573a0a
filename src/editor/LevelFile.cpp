/*
 * Moves levels between text, files and the Level type. Reading narrows step by step, from file
 * checks to JSON to a checked level, and each failure returns nothing with a line that starts with
 * the path.
 */
#include "editor/LevelFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ContentFile.h"
#include "platform/Storage.h"

namespace editor {

namespace fs = std::filesystem;

std::optional<Level> ReadLevelText(const std::string& text, const std::string& where, std::string& error) {
  auto json = engine::ParseJsonText(text, where, error);
  if (!json) return std::nullopt;
  // The file's stem is the fallback name: "levels/Gorge.json" gives "Gorge".
  auto level = LevelFromScene(*json, error, fs::path(where).stem().string());
  if (!level) error = where + ": " + error;
  return level;
}

std::optional<Level> ReadLevelFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return error = path + ": no such file", std::nullopt;
  // A FIFO or a device would block or never end.
  if (!fs::is_regular_file(path, ec)) return error = path + ": not a regular file", std::nullopt;
  // Exactly 4 MB (4 << 20 bytes) still passes. A size that cannot be read is refused with the same
  // message.
  if (const auto size = fs::file_size(path, ec); ec || size > kMaxLevelFileBytes)
    return error = path + ": larger than " + std::to_string(kMaxLevelFileBytes >> 20) + " MB", std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = path + ": cannot be opened", std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadLevelText(text, path, error);
}

bool WriteLevelFile(const std::string& path, const Level& level, std::string& error) {
  // Checked before anything is written, so an unsound level cannot replace a good file.
  if (auto why = CheckLevel(level)) return error = path + ": " + *why, false;
  const std::string text = SceneFromLevel(level).dump(1) + "\n";
  std::string why;
  if (!engine::WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, why))
    return error = path + ": cannot be written (" + why + ")", false;
  return true;
}

std::string LevelsFolder() { return engine::DataFolder() + "/levels"; }

}  // namespace editor
