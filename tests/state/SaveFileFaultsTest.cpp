// A save file that cannot serve as it is: damaged, unreadable, a folder, a
// link, or temporary files left by a killed save. The player's progress in
// it is never written over, and what the game writes instead is said in the log.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "StateFixture.h"
#include "state/Autosave.h"

namespace game::statetest {
namespace {

class SaveFileFaults : public StateTest {
 protected:
  static bool Logged(const GameRun& run, const std::string& part) {
    for (const auto& dump : run.dumps)
      for (const auto& line : dump["log"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
  }
  static int GoldIn(const GameRun& run) { return run.dumps.back()["state"]["Controller.GoldAmmount"].get<int>(); }
  static std::vector<uint8_t> Encoded(const PlayerData& d) { return EncodePlayerData(d, kPlayerDataLibraryName); }
};

// The game's own menu reads the file, then a crate's worth of gold arrives.
constexpr const char* kReadThenEarn = "frames 2\nset Controller.GoldAmmount 5\nframes 1\ndump\n";

TEST_F(SaveFileFaults, DamagedFileIsMovedAsideBeforeTheFirstWriteAndKept) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
    int takenBefore;  // damaged-N copies already in the folder
  };
  const Case cases[] = {
      {"a stray byte", [](std::vector<uint8_t>& b) { b.push_back(0x42); }, 0},
      {"a flipped bit", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x80; }, 0},
      {"cut short, with two older copies", [](std::vector<uint8_t>& b) { b.resize(b.size() - 9); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = dir_ / c.what;
    fs::create_directories(data);
    std::vector<uint8_t> damaged = Encoded(Distinct());
    c.damage(damaged);
    PutBytes(data / "player.kys", damaged);
    for (int n = 1; n <= c.takenBefore; ++n) PutBytes(data / ("player.kys.damaged-" + std::to_string(n)), {7});

    const GameRun run = RunGame(kReadThenEarn, data);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const fs::path aside = data / ("player.kys.damaged-" + std::to_string(c.takenBefore + 1));
    EXPECT_EQ(FileBytes(aside), damaged) << "the bad file, byte for byte";
    EXPECT_TRUE(Logged(run, "moved to '" + aside.string() + "'"));
    EXPECT_EQ(FileRecord(data / "player.kys")->GoldAmmount, 5) << "the fresh record is saved in its place";
    for (int n = 1; n <= c.takenBefore; ++n)
      EXPECT_EQ(FileBytes(data / ("player.kys.damaged-" + std::to_string(n))), std::vector<uint8_t>{7});
  }
}

TEST_F(SaveFileFaults, DamagedFileStaysWhereItIsWhileNothingIsWritten) {
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x00};
  PutBytes(SaveFile(), damaged);
  const GameRun run = RunGame("frames 5\ndump\n", dir_);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(FileBytes(SaveFile()), damaged);
  EXPECT_FALSE(fs::exists(dir_ / "player.kys.damaged-1"));
}

// Runs the game as another user when this is root, whom no permission stops.
std::optional<std::string> AsUserWhoCannotRead(const fs::path& file, const fs::path& folder) {
  if (getuid() != 0) {
    fs::permissions(file, fs::perms::none);
    return "";
  }
  if (access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  fs::permissions(folder, fs::perms::all);  // the other user writes the fresh file here
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  return "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups";
}

TEST_F(SaveFileFaults, UnreadableFileIsLeftAloneAndTheRunsProgressIsSavedBesideIt) {
  const std::vector<uint8_t> progress = Encoded(Distinct());
  PutBytes(SaveFile(), progress);
  const auto prefix = AsUserWhoCannotRead(SaveFile(), dir_);
  if (!prefix) GTEST_SKIP() << "no way to run as a user who may not read the file";

  const GameRun first = RunGame(kReadThenEarn, dir_, {}, *prefix);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_TRUE(Logged(first, "left as it is, and progress is saved to '" + (dir_ / "player.kys.fresh").string()));
  EXPECT_EQ(FileBytes(SaveFile()), progress) << "never written over";
  EXPECT_FALSE(fs::exists(dir_ / "player.kys.damaged-1")) << "nor moved: it may be whole";
  ASSERT_TRUE(FileRecord(dir_ / "player.kys.fresh"));
  EXPECT_EQ(FileRecord(dir_ / "player.kys.fresh")->GoldAmmount, 5);

  // The next run, still unable to read it, goes on from the fresh file.
  const GameRun second = RunGame("frames 2\ndump\n", dir_, {}, *prefix);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(GoldIn(second), 5);
  EXPECT_EQ(FileBytes(SaveFile()), progress);
}

TEST_F(SaveFileFaults, FolderAtTheSavePathIsNotAFileAndIsLeftAlone) {
  fs::create_directories(SaveFile() / "inside");
  const GameRun run = RunGame(kReadThenEarn, dir_);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(Logged(run, "'" + SaveFile().string() + "' is not a file"));
  EXPECT_FALSE(Logged(run, "SE FODEU"));
  EXPECT_TRUE(fs::is_directory(SaveFile() / "inside"));
  EXPECT_EQ(FileRecord(dir_ / "player.kys.fresh")->GoldAmmount, 5);
}

// A pipe at the fresh file would hold an open for reading until something
// writes to it, and the game's start with it: it is not opened at all.
TEST_F(SaveFileFaults, APipeAtTheFreshFileIsNotOpened) {
  fs::create_directories(SaveFile());
  const fs::path fresh = dir_ / "player.kys.fresh";
  ASSERT_EQ(mkfifo(fresh.c_str(), 0600), 0);
  std::atomic<bool> loaded = false, openedByGame = false;
  // Its open returns once a reader opens the pipe: the game, or this test after the load.
  std::thread writer([&] {
    const int fd = open(fresh.c_str(), O_WRONLY | O_CLOEXEC);
    openedByGame = !loaded;
    if (fd >= 0) close(fd);
  });
  const std::optional<PlayerData> read = SaveSystem::LoadPlayer();
  loaded = true;
  const int reader = open(fresh.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (reader >= 0) close(reader);
  EXPECT_FALSE(openedByGame);
  EXPECT_FALSE(read);
  EXPECT_TRUE(fs::is_fifo(fresh)) << "left as it is";
  // What the save system keeps of this folder, gone for the tests after this one in the process.
  fs::remove_all(SaveFile());
  SaveSystem::LoadPlayer();
  SaveSystem::DismissNotice();
}

TEST_F(SaveFileFaults, LinkedSaveFileIsWrittenThroughToItsTarget) {
  struct Case {
    const char* what;
    fs::path link;  // what player.kys points at
    bool targetExists;
  };
  fs::create_directories(dir_ / "cloud");
  const Case cases[] = {{"a relative link", "cloud/progress.kys", true},
                        {"an absolute link", dir_ / "cloud" / "other.kys", true},
                        {"a link to a file not made yet", "cloud/new.kys", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = c.link.is_absolute() ? c.link : dir_ / c.link;
    if (c.targetExists) WriteFile(PlayerData::Defaults()), fs::rename(SaveFile(), target);
    fs::remove(SaveFile());
    fs::create_symlink(c.link, SaveFile());

    const GameRun run = RunGame(kReadThenEarn, dir_);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::is_symlink(SaveFile())) << "the link stays a link";
    EXPECT_EQ(fs::read_symlink(SaveFile()), c.link);
    ASSERT_TRUE(FileRecord(target));
    EXPECT_EQ(FileRecord(target)->GoldAmmount, 5);
  }
}

// A process id that no process holds: a child that has exited and been reaped.
pid_t GonePid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(SaveFileFaults, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
  const std::string gone = std::to_string(GonePid());
  const std::vector<fs::path> leftovers = {dir_ / (".player.kys.tmp-" + gone + "-0"),
                                           dir_ / (".player.kys.tmp-" + gone + "-17"),
                                           dir_ / (".player.kys.fresh.tmp-" + gone + "-2")};
  const std::vector<fs::path> kept = {
      dir_ / (".player.kys.tmp-" + std::to_string(getpid()) + "-0"),  // a save that is running now
      dir_ / ".player.kys.tmp-notes", dir_ / ".settings.json.tmp-1-1", dir_ / "player.kys.damaged-1"};
  for (const auto& p : leftovers) PutBytes(p, {1, 2});
  for (const auto& p : kept) PutBytes(p, {3});

  const GameRun run = RunGame("frames 1\ndump\n", dir_);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const auto& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(Logged(run, "removed 3 temporary file(s) left by an interrupted save"));
}

// The notice for the player names where the damaged file went.
TEST_F(SaveFileFaults, MovingADamagedFileLeavesANoticeForThePlayer) {
  PutBytes(SaveFile(), {0x0B});
  engine::Engine e;
  Autosave::Install(e);
  ASSERT_TRUE(e.loadSceneJson(MenuScene(), "menu"));
  e.runFrame();
  EXPECT_EQ(SaveSystem::Notice(), std::nullopt) << "nothing moved yet";
  Controller::Muted = true;
  e.runFrame();
  ASSERT_TRUE(SaveSystem::Notice());
  EXPECT_NE(SaveSystem::Notice()->find("player.kys.damaged-1"), std::string::npos) << *SaveSystem::Notice();
  SaveSystem::DismissNotice();
  EXPECT_EQ(SaveSystem::Notice(), std::nullopt);
}

// A folder that cannot hold the save file: the player is told once that
// progress is not being saved, not at every later save that fails too.
TEST_F(SaveFileFaults, ASaveThatFailsLeavesANoticeForThePlayer) {
  const fs::path file = dir_ / "not-a-folder";
  PutBytes(file, {0x0B});
  engine::SetDataFolderOverride(file.string());
  engine::Engine e;
  Autosave::Install(e);
  ASSERT_TRUE(e.loadSceneJson(MenuScene(), "menu"));
  e.runFrame();
  EXPECT_EQ(SaveSystem::Notice(), std::nullopt) << "nothing written yet";
  Controller::Muted = !Controller::Muted;  // a change to save
  e.runFrame();
  ASSERT_TRUE(SaveSystem::Notice());
  EXPECT_NE(SaveSystem::Notice()->find("could not be saved"), std::string::npos) << *SaveSystem::Notice();
  SaveSystem::DismissNotice();
  Controller::Muted = !Controller::Muted;
  e.runFrame();
  EXPECT_EQ(SaveSystem::Notice(), std::nullopt);
}

}  // namespace
}  // namespace game::statetest
