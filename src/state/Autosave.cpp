#include "state/Autosave.h"

#include "platform/Engine.h"
#include "platform/Storage.h"
#include "state/Controller.h"
#include "state/SaveSystem.h"

namespace game {

void Autosave::Install(engine::Engine& engine) {
  installed_ = true;
  // With no file there is nothing to lose: every change may be written.
  if (!engine::FileExists(SaveSystem::SavePath())) reconciled_ = true;
  // Until a component changes the record, nothing needs writing.
  if (!fileHolds_) fileHolds_ = Controller::Snapshot();
  engine.endOfFrameHooks.push_back([] { Flush(); });
  engine.shutdownHooks.push_back([] {
    Flush(true);
    Uninstall();
  });
}

void Autosave::Uninstall() { installed_ = false; }

bool Autosave::Flush(bool retry) {
  // Before the first read a reload replaces the record anyway.
  if (!installed_ || !reconciled_) return true;
  if (fileHolds_ && Controller::Holds(*fileHolds_)) return true;
  if (!retry && failedToWrite_ && Controller::Holds(*failedToWrite_)) return false;
  PlayerData now = Controller::Snapshot();
  if (SaveSystem::Write(now)) return true;
  failedToWrite_ = std::move(now);
  return false;
}

void Autosave::Written(const PlayerData& data) {
  reconciled_ = true;
  fileHolds_ = data;
  failedToWrite_.reset();
}

void Autosave::NothingRead() { reconciled_ = true; }

}  // namespace game
