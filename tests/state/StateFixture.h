// Shared by the progress-record tests: a temporary data folder that the save
// system uses, file helpers, fixture scenes and a record with every field
// away from its default.
#pragma once

#include "support/DataFolderTest.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "state/Controller.h"
#include "state/PlayerData.h"
#include "state/PlayerDataFormat.h"
#include "state/SaveSystem.h"

namespace game::statetest {

namespace fs = std::filesystem;

inline std::vector<std::vector<bool>*> ArraysOf(PlayerData& d) {
  return {&d.Weird,    &d.Skins,      &d.Guns,       &d.Gems,      &d.PlatStar,
          &d.GoldStar, &d.SilverStar, &d.BronzeStar, &d.HorseShoe, &d.UnlockedSecret};
}

inline std::vector<std::vector<bool>*> ControllerArrays() {
  return {&Controller::Weird,    &Controller::Skins,      &Controller::Guns,       &Controller::Gems,
          &Controller::PlatStar, &Controller::GoldStar,   &Controller::SilverStar, &Controller::BronzeStar,
          &Controller::HorseShoe, &Controller::UnlockedSecret};
}

// Every one of the 22 fields away from its default, each array with its own
// length and pattern, so a swapped or dropped field shows.
inline PlayerData Distinct() {
  PlayerData d;
  const std::size_t lengths[] = {100, 50, 1, 0, 7, 128, 99, 64, 101, 33};
  auto arrays = ArraysOf(d);
  for (std::size_t a = 0; a < arrays.size(); ++a) {
    arrays[a]->assign(lengths[a], false);
    for (std::size_t i = 0; i < lengths[a]; ++i) (*arrays[a])[i] = (i * 7 + a) % (a + 2) == 0;
  }
  d.Plats = 11;
  d.Golds = 12;
  d.Silvers = 13;
  d.Bronzes = 14;
  d.Weirds = 15;
  d.HorseShoes = 16;
  d.GoldAmmount = 123456;
  d.ActiveSkin = 7;
  d.ActiveGun = 12;
  d.ActiveLevel = -3;
  d.Muted = true;
  d.SpaceUnlocked = true;
  return d;
}

inline std::optional<std::vector<uint8_t>> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The record the file holds, decoded independently of Controller.
inline std::optional<PlayerData> FileRecord(const fs::path& p) {
  auto bytes = FileBytes(p);
  if (!bytes) return std::nullopt;
  std::string why;
  return DecodePlayerData(*bytes, why);
}

// Every autosave write renames a fresh file over the old one, so the inode
// tells whether the file was written at all.
inline std::optional<ino_t> Inode(const fs::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return std::nullopt;
  return st.st_ino;
}

inline std::size_t LogSize() { return engine::Log::Lines().size(); }

// Lines logged since `from` that contain `part`.
inline std::vector<std::string> LoggedSince(std::size_t from, const std::string& part) {
  std::vector<std::string> out;
  const auto& lines = engine::Log::Lines();
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(part) != std::string::npos) out.push_back(lines[i]);
  return out;
}

// One object per entry, each carrying the named component.
inline engine::Json SceneWith(const std::vector<std::pair<std::string, std::string>>& objects) {
  engine::Json list = engine::Json::array();
  for (const auto& [name, type] : objects) list.push_back({{"name", name}, {"components", {{{"type", type}}}}});
  return {{"objects", list}};
}

// A menu-like scene: the loader, the frame-rate request and a shop object
// with a Controller (through which purchases save).
inline engine::Json MenuScene() { return SceneWith({{"Loader", "Load"}, {"Rate", "Frame"}, {"Shop", "Controller"}}); }

// What one run of the game binary printed.
struct GameRun {
  int exitCode = -1;
  std::vector<engine::Json> dumps;
  std::string errors;
};

// Points the save system at a fresh temporary folder for one test.
class StateTest : public testsupport::DataFolderTest {
 protected:
  // Runs the headless game on `script` with the data folder `data` (and a
  // content folder, if given), behind `prefix` (another user, say); collects
  // every dump it prints.
  GameRun RunGame(const std::string& script, const fs::path& data, const fs::path& content = {},
                  const std::string& prefix = "") {
    const fs::path scriptFile = dir_ / "script.txt", errFile = dir_ / "stderr.txt";
    std::ofstream(scriptFile) << script;
    std::string command = prefix + " '" + TRICKSHOT_BINARY + "' --headless --script '" + scriptFile.string() +
                          "' --data-dir '" + data.string() + "'";
    if (!content.empty()) command += " --content '" + content.string() + "'";
    command += " 2>'" + errFile.string() + "'";

    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    while ((in >> std::ws).peek() != EOF) {
      engine::Json j;
      in >> j;
      run.dumps.push_back(std::move(j));
    }
    std::ifstream err(errFile);
    run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    fs::remove(scriptFile);
    fs::remove(errFile);
    return run;
  }

  void WriteFile(const PlayerData& d) {
    PutBytes(SaveFile(), EncodePlayerData(d, kPlayerDataLibraryName));
  }
  // A purchase: spend gold and save through the shop object's Controller.
  static void Purchase(engine::Engine& e, int price) {
    Controller::GoldAmmount -= price;
    engine::Object* shop = e.find("Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->component<Controller>(), nullptr);
    shop->component<Controller>()->SavePlayer();
  }
};

// Lets at most `bytes` be written to any file, as a full disk would; the
// write fails with EFBIG instead of killing the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = saved_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*signal_)(int) = SIG_DFL;
};

}  // namespace game::statetest
