#include "state/Autosave.h"

#include "platform/Engine.h"
#include "state/Controller.h"
#include "state/SaveSystem.h"

namespace game {

void Autosave::Install(engine::Engine& engine) {
  installed_ = true;
  // At start the file holds either nothing or what Load will read: both
  // count as "no change" until a component changes the record.
  if (!fileHolds_) fileHolds_ = Controller::Snapshot();
  engine.endOfFrameHooks.push_back([] { Flush(); });
  engine.shutdownHooks.push_back([] {
    Flush();
    Uninstall();
  });
}

void Autosave::Uninstall() { installed_ = false; }

void Autosave::Flush() {
  if (!installed_) return;
  PlayerData now = Controller::Snapshot();
  if (fileHolds_ && now == *fileHolds_) return;
  if (failedToWrite_ && now == *failedToWrite_) return;
  if (SaveSystem::Write(now)) {
    failedToWrite_.reset();
  } else {
    failedToWrite_ = now;
  }
}

void Autosave::Written(const PlayerData& data) {
  fileHolds_ = data;
  failedToWrite_.reset();
}

}  // namespace game
