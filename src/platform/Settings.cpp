/*
 * Holds the player's settings in static fields and mirrors them in one JSON file. Load() goes back
 * to the defaults, reads the file into local copies and takes them over only when all of them
 * pass; a damaged file is renamed out of the way. The toggles and MarkHintDone() write the whole
 * file at once, so Load() has to run before them, or values still on disk are replaced by
 * defaults.
 */
#include "platform/Settings.h"

#include <optional>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace engine {

namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Reads one flag; absent keeps the default, anything but a bool is damage.
bool ReadFlag(const nlohmann::json& j, const char* key, bool& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  // The comma sets `error` first, then returns false.
  if (!it->is_boolean()) return error = std::string("\"") + key + "\" is not true or false", false;
  out = it->get<bool>();
  return true;
}

bool IsHintName(const std::string& name) { return !name.empty() && name.size() <= Settings::kLongestHintName; }

// Reads the names of the hints done; absent keeps none.
bool ReadHints(const nlohmann::json& j, std::set<std::string>& out, std::string& error) {
  auto it = j.find("hintsDone");
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() > Settings::kMostHints)
    return error = "\"hintsDone\" is not a list of at most " + std::to_string(Settings::kMostHints) + " names", false;
  for (const auto& name : *it) {
    if (!name.is_string() || !IsHintName(name.get<std::string>()))
      return error = "\"hintsDone\" holds something that is not a hint's name", false;
    out.insert(name.get<std::string>());
  }
  return true;
}

// Numbered as the save file's damaged copies are, so a later one keeps the earlier.
void SetDamaged(const std::string& path, const std::string& reason) {
  std::string error;
  const std::optional<std::string> aside = MoveAside(path, ".damaged-", error);
  const std::string kept = aside ? "kept as " + *aside : "left in place (" + error + ")";
  Log::Write("settings file damaged (" + reason + "), using the defaults; the file is " + kept);
}

}  // namespace

std::string Settings::Path() { return DataFolder() + "/settings.json"; }

void Settings::Load() {
  reducedMotion = false;
  aimLine = true;
  hintsDone.clear();
  const std::string path = Path();
  if (!FileExists(path)) return;
  std::string error;
  auto bytes = ReadWholeFile(path, kMaxSettingsBytes, error);
  if (!bytes) return SetDamaged(path, error);
  // The last argument turns exceptions off; bad syntax comes back as a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return SetDamaged(path, "not a JSON object");
  // Local copies, so a file that is good up to a bad "hintsDone" still leaves plain defaults.
  bool motion = reducedMotion, line = aimLine;
  std::set<std::string> hints;
  if (!ReadFlag(j, "reducedMotion", motion, error) || !ReadFlag(j, "aimLine", line, error) ||
      !ReadHints(j, hints, error))
    return SetDamaged(path, error);
  reducedMotion = motion;
  aimLine = line;
  hintsDone = std::move(hints);
}

// Keys other than these three are dropped from the file by the next save.
bool Settings::Save() {
  const nlohmann::json j{{"reducedMotion", reducedMotion}, {"aimLine", aimLine}, {"hintsDone", hintsDone}};
  const std::string text = j.dump(2) + "\n";
  std::string error;
  if (!WriteFileAtomically(Path(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error)) {
    Log::Write("settings not saved: " + error);
    return false;
  }
  return true;
}

// The new value holds for this run even if the save fails.
void Settings::ToggleReducedMotion() {
  reducedMotion = !reducedMotion;
  Save();
}

void Settings::ToggleAimLine() {
  aimLine = !aimLine;
  Save();
}

void Settings::MarkHintDone(const std::string& name) {
  // Stops at 64 names, because Load() would take a longer list for damage and set the whole file
  // aside.
  if (!IsHintName(name) || hintsDone.size() >= kMostHints) return;
  if (hintsDone.insert(name).second) Save();
}

}  // namespace engine
