#include "state/SaveSystem.h"

#include <cstdio>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/PlayerDataFormat.h"

namespace game {

// A record with 100-long arrays is under 2 KB; anything far larger is not ours.
constexpr std::size_t kMaxSaveBytes = 16 * 1024 * 1024;

namespace {
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

std::string SaveSystem::SavePath() { return engine::DataFolder() + "/player.kys"; }

std::string SaveSystem::FreshSavePath() { return SavePath() + ".fresh"; }

bool SaveSystem::Write(const PlayerData& data) { return Write(data, engine::Log::Write); }

bool SaveSystem::Write(const PlayerData& data, const LogLine& log) {
  std::lock_guard lock(mutex_);
  const std::string path = WritePath(log);
  bool written = MoveDamagedAside(path, log);
  if (written) {
    std::vector<uint8_t> bytes = EncodePlayerData(data, kPlayerDataLibraryName);
    std::string error;
    written = engine::WriteFileAtomically(path, bytes, error);
    if (!written) log("save failed: " + error);
  }
  NoteWritten(written);
  return written;
}

void SaveSystem::NoteWritten(bool written) {
  // The player hears of the first of a run of failed saves; the log has each reason.
  if (!written && !failing_) notice_ = "Progress could not be saved; the log says why";
  failing_ = !written;
}

void SaveSystem::ReportStored(bool stored, const std::string& reason) {
  if (!stored) engine::Log::Write("save failed: the browser did not store it: " + reason);
  std::lock_guard lock(mutex_);
  NoteWritten(stored);
}

bool SaveSystem::ReplaceWith(std::span<const uint8_t> bytes, std::string& keptAs, std::string& error) {
  std::lock_guard lock(mutex_);
  const std::string path = engine::FollowLinks(SavePath());
  keptAs.clear();
  if (engine::KindOf(path) == engine::PathKind::File) {
    auto aside = engine::MoveAside(path, ".before-import-", error);
    if (!aside) return false;
    keptAs = *aside;
  }
  if (!engine::WriteFileAtomically(path, bytes, error)) {
    // The progress it was to replace goes back where it was.
    if (!keptAs.empty() && rename(keptAs.c_str(), path.c_str()) == 0) keptAs.clear();
    return false;
  }
  damaged_.reset();
  unreadable_.reset();
  return true;
}

// The save file, unless it is there and cannot be read: then the fresh file
// beside it, for the rest of the run (even if it becomes readable meanwhile,
// it is not written over with this run's record).
std::string SaveSystem::WritePath(const LogLine& log) {
  const std::string path = SavePath();
  // Compares paths instead of keeping a flag, so the mark stops applying if SavePath() comes to
  // name another place.
  if (unreadable_ == path) return FreshSavePath();
  const engine::PathKind kind = engine::KindOf(path);
  if (kind == engine::PathKind::Missing || (kind == engine::PathKind::File && engine::Readable(path))) return path;
  unreadable_ = path;
  log("save file '" + path + "' cannot be read: it is left as it is, and progress is saved to '" + FreshSavePath() +
      "'");
  return FreshSavePath();
}

bool SaveSystem::MoveDamagedAside(const std::string& path, const LogLine& log) {
  // ReadAt stores the resolved target too, so both sides compare link-free paths, and it is the
  // file behind a link that gets moved.
  const std::string target = engine::FollowLinks(path);
  if (damaged_ != target) return true;
  if (engine::KindOf(target) == engine::PathKind::Missing) {
    damaged_.reset();  // gone meanwhile: nothing left to keep
    return true;
  }
  std::string error;
  auto aside = engine::MoveAside(target, ".damaged-", error);
  if (!aside) {
    log("save failed: the damaged save file is kept, not written over: " + error);
    return false;
  }
  // Cleared only once the move has worked. After a failed move the mark stays, so the next write
  // tries the move again before it writes.
  damaged_.reset();
  log("save file '" + target + "' could not be read; it was moved to '" + *aside + "'");
  notice_ = "Save file damaged; kept as " + FileName(*aside);
  return true;
}

bool SaveSystem::SavePlayer(Controller* /*player: does not change what is written*/) {
  // With the autosave running, its writer writes the record off the frame.
  return Autosave::Save();
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  std::lock_guard lock(mutex_);
  const std::string path = SavePath();
  switch (engine::KindOf(path)) {
    case engine::PathKind::Missing:
      unreadable_.reset();
      damaged_.reset();
      engine::Log::Write("SE FODEU");
      return std::nullopt;
    case engine::PathKind::NotAFile:
      return ReadFresh(path, "'" + path + "' is not a file");
    case engine::PathKind::File:
      break;
  }
  std::string cannotRead;
  auto data = ReadAt(path, cannotRead);
  if (!cannotRead.empty()) return ReadFresh(path, cannotRead);
  // Also reached when the bytes were read but did not decode: data is empty then, and damaged_ is
  // set. The file is readable, so writes go back to the save path once it has been moved aside.
  unreadable_.reset();
  return data;
}

std::optional<PlayerData> SaveSystem::ReadFresh(const std::string& savePath, const std::string& reason) {
  const std::string fresh = FreshSavePath();
  if (unreadable_ != savePath) {
    unreadable_ = savePath;
    engine::Log::Write("save file not read: " + reason + "; it is left as it is, and progress is saved to '" +
                       fresh + "'");
    notice_ = "Save file unreadable; saving to " + FileName(fresh);
  }
  switch (engine::KindOf(fresh)) {
    case engine::PathKind::Missing: return std::nullopt;
    case engine::PathKind::NotAFile:
      // Only a regular file is opened: a pipe there would hold the start for good.
      engine::Log::Write("save file not read: '" + fresh + "' is not a file");
      return std::nullopt;
    case engine::PathKind::File: break;
  }
  std::string cannotRead;
  auto data = ReadAt(fresh, cannotRead);
  if (!cannotRead.empty()) engine::Log::Write("save file not read: " + cannotRead);
  return data;
}

std::optional<PlayerData> SaveSystem::ReadAt(const std::string& path, std::string& cannotRead) {
  std::string error;
  engine::ReadFailure failure = engine::ReadFailure::None;
  auto bytes = engine::ReadWholeFile(path, kMaxSaveBytes, error, &failure);
  // Only CannotRead counts as unreadable. Other failures, such as a file above kMaxSaveBytes,
  // carry on without bytes and end up marked as damaged below.
  if (!bytes && failure == engine::ReadFailure::CannotRead) {
    cannotRead = error;
    return std::nullopt;
  }
  const std::string target = engine::FollowLinks(path);
  std::optional<PlayerData> data;
  if (bytes) data = DecodePlayerData(*bytes, error);
  if (data) {
    if (damaged_ == target) damaged_.reset();
    return data;
  }
  damaged_ = target;
  engine::Log::Write("save file not read: " + path + ": " + error);
  return std::nullopt;
}

void SaveSystem::RemoveLeftovers() {
  std::lock_guard lock(mutex_);
  const int removed = engine::RemoveLeftoverTemporaries(SavePath()) + engine::RemoveLeftoverTemporaries(FreshSavePath());
  if (removed > 0)
    engine::Log::Write("removed " + std::to_string(removed) + " temporary file(s) left by an interrupted save");
}

std::optional<std::string> SaveSystem::Notice() {
  std::lock_guard lock(mutex_);
  return notice_;
}

void SaveSystem::ShowNotice(std::string line) {
  std::lock_guard lock(mutex_);
  notice_ = std::move(line);
}

void SaveSystem::DismissNotice() {
  std::lock_guard lock(mutex_);
  notice_.reset();
}

}  // namespace game
