// The autosave as the window runs it: frames only hand the record to the
// writer and never wait for it. Each case runs with the writer of this build
// and with the inline one of a build without threads; both must keep the
// save file's promises.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "state/Autosave.h"
#include "StateFixture.h"

namespace game::statetest {
namespace {

struct Writer {
  const char* name;
  std::unique_ptr<engine::BackgroundWriter> (*make)();
};

class AutosaveWriter : public StateTest, public ::testing::WithParamInterface<Writer> {
 protected:
  // A menu started as the window starts it: frames do not wait for the writer.
  std::unique_ptr<engine::Engine> StartedMenu() {
    auto e = std::make_unique<engine::Engine>();
    Autosave::Install(*e, /*waitEveryFrame=*/false, GetParam().make());
    EXPECT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
    e->runFrame();
    return e;
  }
};

TEST_P(AutosaveWriter, TheFileIsAlwaysAWholeRecordAndEndsAsTheNewest) {
  WriteFile(PlayerData::Defaults());
  auto e = StartedMenu();
  // A reader that looks at the file as often as it can while frames change the record.
  std::atomic<bool> stop = false;
  std::atomic<int> looks = 0, torn = 0, lastGold = 0, wentBack = 0;
  std::thread reader([&] {
    while (!stop) {
      auto bytes = FileBytes(SaveFile());
      if (!bytes) continue;  // between unlink and rename nothing is missing, but a read may fail to open
      std::string why;
      auto record = DecodePlayerData(*bytes, why);
      ++looks;
      if (!record) {
        ++torn;
        continue;
      }
      if (record->GoldAmmount < lastGold) ++wentBack;
      lastGold = record->GoldAmmount;
    }
  });
  for (int frame = 1; frame <= 200; ++frame) {
    Controller::GoldAmmount = frame;
    Controller::Set(Controller::Gems, frame % 100, frame % 2 == 0);
    e->runFrame();
  }
  Controller::GoldAmmount = 1000;  // after the last frame: quitting writes it
  e.reset();
  while (looks == 0) std::this_thread::yield();  // on a busy machine the reader may not have run yet
  stop = true;
  reader.join();
  EXPECT_GT(looks, 0);
  EXPECT_EQ(torn, 0) << "a reader never sees half a record";
  EXPECT_EQ(wentBack, 0) << "a newer record is never followed by an older one";
  auto file = FileRecord(SaveFile());
  ASSERT_TRUE(file);
  EXPECT_TRUE(*file == Controller::Snapshot());
  EXPECT_EQ(file->GoldAmmount, 1000);
}

// Changes that find a copy still waiting for the writer are not copied in
// that frame; a later frame without changes hands the newest over by itself.
TEST_P(AutosaveWriter, ChangesMadeWhileACopyWaitsReachTheFileWithoutAQuit) {
  WriteFile(PlayerData::Defaults());
  auto e = StartedMenu();
  for (int frame = 1; frame <= 20; ++frame) {
    Controller::GoldAmmount = frame;
    e->runFrame();
  }
  for (int frame = 0; frame < 3; ++frame) {
    Autosave::Wait();
    e->runFrame();
  }
  Autosave::Wait();
  auto file = FileRecord(SaveFile());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GoldAmmount, 20);
}

TEST_P(AutosaveWriter, AFailedWriteIsLoggedOnceAndRetriedWithTheNewestRecord) {
  PlayerData old = PlayerData::Defaults();
  old.GoldAmmount = 10;
  WriteFile(old);
  const auto oldBytes = FileBytes(SaveFile());
  auto e = StartedMenu();
  ASSERT_EQ(Controller::GoldAmmount, 10);

  std::size_t logged = LogSize();
  {
    FileSizeLimit full(64);
    Controller::GoldAmmount = 99;
    e->runFrames(5);
    Autosave::Wait();
  }
  e->runFrame();  // the writer's lines reach the log on the frame thread
  EXPECT_EQ(LoggedSince(logged, "save failed").size(), 1u) << "not once per frame";
  EXPECT_EQ(FileBytes(SaveFile()), oldBytes) << "the old file stays whole";
  EXPECT_EQ(Controller::GoldAmmount, 99);

  // The retry carries the newest record, not the one that failed.
  Controller::GoldAmmount = 100;
  Controller::Muted = true;
  e->runFrame();
  Autosave::Wait();
  EXPECT_TRUE(FileRecord(SaveFile()) == Controller::Snapshot());

  // Quitting retries a failed write once there is room again.
  {
    FileSizeLimit full(64);
    Controller::GoldAmmount = 111;
    e->runFrame();
    Autosave::Wait();
  }
  e.reset();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 111);
}

TEST_P(AutosaveWriter, ADamagedFileIsStillMovedAsideBeforeTheWriterReplacesIt) {
  std::vector<uint8_t> damaged = EncodePlayerData(Distinct(), kPlayerDataLibraryName);
  damaged.resize(damaged.size() / 2);
  PutBytes(SaveFile(), damaged);
  auto e = StartedMenu();
  for (int frame = 1; frame <= 20; ++frame) {
    Controller::GoldAmmount = frame;
    e->runFrame();
  }
  EXPECT_TRUE(Autosave::Settle());
  EXPECT_EQ(FileBytes(dir_ / "player.kys.damaged-1"), damaged);
  EXPECT_FALSE(fs::exists(dir_ / "player.kys.damaged-2")) << "moved once, not once per write";
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 20);
  e->runFrame();
  EXPECT_FALSE(LoggedSince(0, "moved to '" + (dir_ / "player.kys.damaged-1").string() + "'").empty());
}

TEST_P(AutosaveWriter, AReloadWaitsForTheWriterAndReadsTheNewestRecord) {
  auto e = StartedMenu();
  Controller::Set(Controller::PlatStar, 9);
  Controller::Plats = 1;
  e->runFrame();  // handed over; the reload below must not read an older file
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu again"));
  e->runFrame();
  EXPECT_TRUE(Controller::Has(Controller::PlatStar, 9));
  EXPECT_EQ(Controller::Plats, 1);
  EXPECT_EQ(FileRecord(SaveFile())->Plats, 1);
}

// The runner waits for the writer at the end of every frame: a write's log
// line is in the dump of the frame that made it, in every run alike.
using HeadlessRunner = StateTest;
TEST_F(HeadlessRunner, WaitsForTheWriterSoEveryRunPrintsTheSame) {
  PutBytes(dir_ / "blocker", {1});  // the data folder cannot be made: every write fails
  const std::string script =
      "frames 1\nset Controller.GoldAmmount 5\nframes 1\ndump\nset Controller.GoldAmmount 6\nframes 1\ndump\n";
  const GameRun first = RunGame(script, dir_ / "blocker" / "data");
  const GameRun second = RunGame(script, dir_ / "blocker" / "data");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 2u);
  EXPECT_EQ(first.dumps, second.dumps);
  for (const auto& dump : first.dumps) {
    int failures = 0;
    for (const auto& line : dump["log"]) failures += line.get<std::string>().find("save failed") != std::string::npos;
    EXPECT_EQ(failures, 1) << dump["log"].dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, AutosaveWriter,
                         ::testing::Values(Writer{"OfThisBuild", &engine::BackgroundWriter::Make},
                                           Writer{"Inline", &engine::BackgroundWriter::MakeInline}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::statetest
