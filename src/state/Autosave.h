// Keeps the save file equal to the progress record: at the end of every
// frame in which the record changed, and when the game quits, the whole
// record is written (same file, same format as a purchase writes).
//
// The frame only copies the record and hands the copy to the writer (see
// platform/BackgroundWriter.h), which encodes, writes, syncs and renames off
// the frame; copies that arrive while it writes replace each other, so the
// newest is written next. Quitting, a reload and the runner's `save` wait for
// the newest record to be on disk. A headless engine waits at the end of every
// frame, so that what the runner prints never depends on the writer's timing.
//
// A record that has not met the save file yet in this run (no read, no
// write, while a file exists) is the defaults plus whatever changed since,
// not the player's progress: it is never written over that file.
#pragma once

#include <atomic>
#include <memory>

#include "platform/BackgroundWriter.h"
#include "state/PlayerData.h"

namespace engine {
class Engine;
}

namespace game {

class Autosave {
 public:
  // Hooks the autosave into the engine's end of frame and shutdown, with the
  // writer of this build; every frame waits for it when the engine is headless.
  static void Install(engine::Engine& engine);
  static void Install(engine::Engine& engine, bool waitEveryFrame, std::unique_ptr<engine::BackgroundWriter> writer);
  // Waits for the writer and stops it.
  static void Uninstall();
  static bool Installed() { return installed_; }
  // The end of a frame: hands the record to the writer if it differs from the
  // last one handed over. A record whose write failed goes again only once it
  // changes, or at the next Settle.
  static void Flush();
  // A purchase: the record is the player's, and is handed over now.
  static bool Save();
  // Waits until the newest record is on disk, writing it again if its write
  // failed. False when the file is left lacking the record's changes.
  static bool Settle();
  // Waits for the writer to finish what it was handed, without writing again.
  static void Wait();
  // While held nothing is written: frames, purchases and quitting leave the
  // file as it is (an own level plays, see editor/RecordGuard.h).
  static void Hold(bool held) { held_ = held; }
  // Tells the autosave what the file now holds (after a read).
  static void Read(const PlayerData& data);
  // A read found no usable file: the record in memory is the player's from now on.
  static void NothingRead();

 private:
  static void HandOver();

  static inline bool installed_ = false;
  static inline bool held_ = false;
  static inline bool reconciled_ = false;  // the record has met the file (read, found none, or written)
  static inline bool waitEveryFrame_ = false;
  static inline bool changed_ = false;  // the record changed since the copy handed over, which is still waiting
  static inline std::unique_ptr<engine::BackgroundWriter> writer_;
  // The newest record read from the file or handed to the writer.
  static inline std::shared_ptr<const PlayerData> handedOver_;
  static inline std::atomic<bool> lastWriteFailed_ = false;
};

}  // namespace game
