// Reads and writes the save file: the data folder + "/player.kys", one
// "PlayerData" record in MS-NRBF. A write goes to a temporary file that is
// renamed over the old one, so a failed write never loses the previous file,
// and a link at the save path is written through to its target.
//
// A file the player's progress may still be in is never written over:
// - one that does not read as a record (damaged, truncated, too large) is
//   moved aside as "player.kys.damaged-N" (the next free N) before the next
//   write, and kept;
// - one that cannot be read at all (no permission, a folder) is left alone:
//   this run's progress is saved beside it, as "player.kys.fresh", and read
//   from there while the save file stays unreadable.
// The file is touched by one thread at a time (the autosave's writer, or the
// frame thread while that writer is idle).
#pragma once

#include <functional>
#include <mutex>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "state/PlayerData.h"

namespace game {

class Controller;

class SaveSystem {
 public:
  using LogLine = std::function<void(const std::string&)>;

  static std::string SavePath();
  // Where progress goes while the save file cannot be read.
  static std::string FreshSavePath();
  // A purchase's save: the whole current record (through the autosave's
  // writer when it runs). Failures are logged, never thrown; false then.
  static bool SavePlayer(Controller* player);
  // The file's record, or nothing (logged: "SE FODEU" when there is no file,
  // the reason when it cannot be read).
  static std::optional<PlayerData> LoadPlayer();
  // Writes a given record now, on the calling thread; false on failure.
  // Its log lines go to `log` (the engine log unless the caller collects them).
  static bool Write(const PlayerData& data, const LogLine& log);
  static bool Write(const PlayerData& data);
  // Removes what interrupted saves left behind (at start).
  static void RemoveLeftovers();
  // One line for the player about their save file (it was damaged and moved
  // aside, or cannot be read, or progress could not be written), until DismissNotice.
  static std::optional<std::string> Notice();
  static void DismissNotice();
  static void ShowNotice(std::string line);
  // Where a save lives beyond the data folder (a browser's IndexedDB) reports
  // whether it took the last write: a refusal shows the notice that progress
  // could not be saved, as a failed write does; the next change tries again.
  static void ReportStored(bool stored, const std::string& reason);
  // Puts `bytes` (a record read by the caller) in place of the save file. The
  // file it replaces, if any, is kept as "player.kys.before-import-N" and its
  // name returned in `keptAs`. False with the reason when the save file was
  // not replaced (it is then as it was).
  static bool ReplaceWith(std::span<const uint8_t> bytes, std::string& keptAs, std::string& error);

 private:
  static std::optional<PlayerData> ReadFresh(const std::string& savePath, const std::string& reason);
  // The record at `path`. A file that is no record is marked damaged and
  // logged; one that cannot be read at all leaves the reason in `cannotRead`.
  static std::optional<PlayerData> ReadAt(const std::string& path, std::string& cannotRead);
  static std::string WritePath(const LogLine& log);
  static bool MoveDamagedAside(const std::string& path, const LogLine& log);
  static void NoteWritten(bool written);  // with the mutex held

  static inline std::mutex mutex_;
  // A file at this (link-free) path did not read as a record: moved aside before the next write.
  static inline std::optional<std::string> damaged_;
  // The save file at this path could not be read: writes go to FreshSavePath().
  static inline std::optional<std::string> unreadable_;
  static inline std::optional<std::string> notice_;
  static inline bool failing_ = false;  // the last write failed
};

}  // namespace game
