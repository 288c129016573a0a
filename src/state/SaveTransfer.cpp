#include "state/SaveTransfer.h"

#include <filesystem>

#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/PlayerDataFormat.h"
#include "state/SaveSystem.h"

namespace game {

namespace {
constexpr std::size_t kMaxImportBytes = 16 * 1024 * 1024;  // as a save file read at start

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

SaveTransfer::Result SaveTransfer::Import(const std::string& file) {
  std::string error;
  auto bytes = engine::ReadWholeFile(file, kMaxImportBytes, error);
  if (bytes && !DecodePlayerData(*bytes, error)) error = "'" + file + "' is not a Trickshot save file (" + error + ")";
  if (!error.empty()) return {false, "Import refused: " + error + "; your progress is unchanged"};

  // What this run earned goes to the file first, so the copy kept aside has it.
  if (Autosave::Installed() && !Autosave::Settle())
    return {false, "Import refused: your current progress could not be saved first; it is unchanged"};
  std::string keptAs;
  if (!SaveSystem::ReplaceWith(*bytes, keptAs, error))
    return {false, "Import failed: " + error + "; your progress is unchanged"};
  if (Autosave::Installed()) Controller::LoadPlayer();
  return {true, keptAs.empty() ? "Progress imported" : "Progress imported; the old one is kept as " + FileName(keptAs)};
}

}  // namespace game
