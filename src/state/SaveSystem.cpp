#include "state/SaveSystem.h"

#include "platform/Log.h"
#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/PlayerDataFormat.h"

namespace game {

// A record with 100-long arrays is under 2 KB; anything far larger is not ours.
constexpr std::size_t kMaxSaveBytes = 16 * 1024 * 1024;

std::string SaveSystem::SavePath() { return engine::DataFolder() + "/player.kys"; }

bool SaveSystem::Write(const PlayerData& data) {
  std::vector<uint8_t> bytes = EncodePlayerData(data, kPlayerDataLibraryName);
  std::string error;
  if (!engine::WriteFileAtomically(SavePath(), bytes, error)) {
    engine::Log::Write("save failed: " + error);
    return false;
  }
  Autosave::Written(data);
  return true;
}

bool SaveSystem::SavePlayer(Controller* /*player: does not change what is written*/) {
  return Write(Controller::Snapshot());
}

std::optional<PlayerData> SaveSystem::LoadPlayer() {
  const std::string path = SavePath();
  if (!engine::FileExists(path)) {
    engine::Log::Write("SE FODEU");
    return std::nullopt;
  }
  std::string error;
  auto bytes = engine::ReadWholeFile(path, kMaxSaveBytes, error);
  if (!bytes) {
    engine::Log::Write("save file not read: " + error);
    return std::nullopt;
  }
  auto data = DecodePlayerData(*bytes, error);
  if (!data) engine::Log::Write("save file not read: " + path + ": " + error);
  return data;
}

}  // namespace game
