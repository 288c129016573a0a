// The autosave through the real engine and the real file: what a frame, a
// scene change, a reload and quitting do to the save file.
#include <gtest/gtest.h>

#include <memory>

#include "state/Autosave.h"
#include "StateFixture.h"

namespace game::statetest {
namespace {

using AutosaveTest = StateTest;

std::unique_ptr<engine::Engine> StartedEngine(const engine::Json& scene) {
  auto e = std::make_unique<engine::Engine>();
  Autosave::Install(*e);
  EXPECT_TRUE(e->loadSceneJson(scene, "fixture"));
  e->runFrame();
  return e;
}

// Each case runs in a process of its own, so it starts at the defaults with
// no autosave history, as the game does.
class AutosaveCase : public AutosaveTest, public ::testing::WithParamInterface<bool> {};

std::string CaseName(const char* ifTrue, const char* ifFalse, const ::testing::TestParamInfo<bool>& info) {
  return info.param ? ifTrue : ifFalse;
}

// The reload at the start of the next scene happens either in the very frame
// of the change, before the end of frame could write it, or frames later.
using ChangeAfterAPurchase = AutosaveCase;
TEST_P(ChangeAfterAPurchase, SurvivesTheMenuReload) {
  const bool sameFrame = GetParam();
  auto e = StartedEngine(SceneWith({{"Shop", "Controller"}}));
  Controller::GoldAmmount = 500;
  Purchase(*e, 200);
  ASSERT_EQ(FileRecord(SaveFile())->GoldAmmount, 300);

  // A level after the purchase: a star, a gem past the file's array end, gold from a crate.
  Controller::Set(Controller::PlatStar, 3);
  Controller::Plats += 1;
  Controller::Set(Controller::Gems, 140);
  Controller::GoldAmmount += 25;
  if (!sameFrame) e->runFrames(2);
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
  e->runFrame();  // Load starts and reads the file

  EXPECT_TRUE(Controller::Has(Controller::PlatStar, 3));
  EXPECT_EQ(Controller::Plats, 1);
  EXPECT_TRUE(Controller::Has(Controller::Gems, 140));
  EXPECT_EQ(Controller::Gems.size(), 141u);
  EXPECT_EQ(Controller::GoldAmmount, 325);
  EXPECT_TRUE(FileRecord(SaveFile()) == Controller::Snapshot());
}
INSTANTIATE_TEST_SUITE_P(Reload, ChangeAfterAPurchase, ::testing::Bool(), [](const auto& info) {
  return CaseName("InTheSameFrame", "FramesLater", info);
});

TEST_F(AutosaveTest, WritesAtTheEndOfEveryFrameThatChangedTheRecordAndOnlyThen) {
  auto e = StartedEngine(MenuScene());
  ASSERT_FALSE(fs::exists(SaveFile())) << "first start with nothing changed writes nothing";

  struct Step {
    const char* name;
    void (*change)();  // nullptr: a frame without change
  };
  const std::vector<Step> steps = {
      {"gold from a crate", [] { Controller::GoldAmmount += 5; }},
      {"nothing", nullptr},
      {"mute", [] { Controller::Muted = true; }},
      {"nothing", nullptr},
      {"a flag past the end", [] { Controller::Set(Controller::HorseShoe, 100); }},
      {"a value set back to what the file holds", [] { Controller::Muted = true; }},
      {"selected gun", [] { Controller::ActiveGun = 3; }},
      {"nothing", nullptr},
  };
  std::optional<ino_t> inode;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const bool changes = s.change && [&] {
      const PlayerData before = Controller::Snapshot();
      s.change();
      return !(Controller::Snapshot() == before);
    }();
    e->runFrame();
    const auto now = Inode(SaveFile());
    ASSERT_TRUE(now);
    if (changes) {
      EXPECT_NE(now, inode) << "a changed frame writes";
    } else {
      EXPECT_EQ(now, inode) << "an unchanged frame leaves the file alone";
    }
    inode = now;
    EXPECT_TRUE(FileRecord(SaveFile()) == Controller::Snapshot());
  }
  EXPECT_EQ(Controller::HorseShoe.size(), 101u);
  EXPECT_EQ(FileRecord(SaveFile())->HorseShoe.size(), 101u);
}

using UnchangedRun = AutosaveCase;
TEST_P(UnchangedRun, NeverTouchesTheFile) {
  const bool withFile = GetParam();
  {
    if (withFile) WriteFile(Distinct());
    const auto bytes = FileBytes(SaveFile());
    const auto inode = Inode(SaveFile());
    {
      auto e = StartedEngine(MenuScene());
      e->runFrames(10);
      ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu again"));
      e->runFrames(10);
    }  // quitting with nothing changed writes nothing either
    EXPECT_EQ(Inode(SaveFile()), inode);
    EXPECT_EQ(FileBytes(SaveFile()), bytes);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    EXPECT_EQ(entries, withFile ? 1u : 0u);
  }
}
INSTANTIATE_TEST_SUITE_P(File, UnchangedRun, ::testing::Bool(), [](const auto& info) {
  return CaseName("WithSaveFile", "WithoutSaveFile", info);
});

TEST_F(AutosaveTest, QuittingWritesWhatNoFrameHasWrittenYet) {
  {
    auto e = StartedEngine(MenuScene());
    Controller::GoldAmmount = 300;  // rewarded gold, arriving after the last frame
    Controller::Set(Controller::Skins, 4);
  }
  auto file = FileRecord(SaveFile());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->GoldAmmount, 300);
  EXPECT_TRUE(file->Skins[4]);
  EXPECT_FALSE(Autosave::Installed());
}

TEST_F(AutosaveTest, FailedAutosaveIsLoggedOnceAndKeepsTheRecordAndTheOldFile) {
  PlayerData old = PlayerData::Defaults();
  old.GoldAmmount = 10;
  WriteFile(old);
  const auto oldBytes = FileBytes(SaveFile());
  auto e = StartedEngine(MenuScene());
  ASSERT_EQ(Controller::GoldAmmount, 10);

  std::size_t logged = LogSize();
  {
    FileSizeLimit full(64);
    Controller::GoldAmmount = 99;
    EXPECT_NO_THROW(e->runFrames(5));
  }
  EXPECT_EQ(LoggedSince(logged, "save failed").size(), 1u) << "not once per frame";
  EXPECT_EQ(Controller::GoldAmmount, 99);
  EXPECT_EQ(FileBytes(SaveFile()), oldBytes);

  // The next change is written once there is room again.
  Controller::GoldAmmount = 100;
  e->runFrame();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 100);

  // A record that failed to write is tried again when the game quits.
  logged = LogSize();
  {
    FileSizeLimit full(64);
    Controller::GoldAmmount = 111;
    e->runFrame();
  }
  EXPECT_EQ(LoggedSince(logged, "save failed").size(), 1u);
  e.reset();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 111);
}

using ReloadAfterAFailedWrite = AutosaveCase;
TEST_P(ReloadAfterAFailedWrite, KeepsTheUnsavedProgress) {
  const bool roomAtReload = GetParam();
  PlayerData old = PlayerData::Defaults();
  old.GoldAmmount = 10;
  WriteFile(old);
  auto e = StartedEngine(MenuScene());
  ASSERT_EQ(Controller::GoldAmmount, 10);

  auto full = std::make_optional<FileSizeLimit>(64);
  Controller::Set(Controller::GoldStar, 4);
  Controller::Golds = 1;
  e->runFrame();  // the write fails
  ASSERT_EQ(FileRecord(SaveFile())->Golds, 0);
  if (roomAtReload) full.reset();
  const std::size_t logged = LogSize();
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
  e->runFrame();  // Load starts again
  full.reset();

  EXPECT_TRUE(Controller::Has(Controller::GoldStar, 4));
  EXPECT_EQ(Controller::Golds, 1);
  EXPECT_EQ(Controller::GoldAmmount, 10);
  if (roomAtReload) {
    EXPECT_TRUE(FileRecord(SaveFile()) == Controller::Snapshot()) << "written before the reload";
  } else {
    EXPECT_EQ(FileRecord(SaveFile())->Golds, 0);
    EXPECT_FALSE(LoggedSince(logged, "not reloaded").empty());
    e.reset();  // quitting with room again saves it
    EXPECT_EQ(FileRecord(SaveFile())->Golds, 1);
  }
}
INSTANTIATE_TEST_SUITE_P(Disk, ReloadAfterAFailedWrite, ::testing::Bool(), [](const auto& info) {
  return CaseName("RoomAgain", "StillFull", info);
});

TEST_F(AutosaveTest, RecordNotYetReadNeverReplacesTheFile) {
  // The game started straight into a level (the runner's --scene, or a
  // scene without a loader): its record is the defaults, not the player's.
  const PlayerData progress = Distinct();
  WriteFile(progress);
  const auto bytes = FileBytes(SaveFile());

  auto e = StartedEngine(SceneWith({{"Shop", "Controller"}}));
  Controller::GoldAmmount += 5;
  Controller::Set(Controller::UnlockedSecret, 2);
  e->runFrames(3);
  EXPECT_EQ(FileBytes(SaveFile()), bytes);

  // A change in the frame the loader starts is not written over it either.
  Controller::GoldAmmount += 5;
  ASSERT_TRUE(e->loadSceneJson(MenuScene(), "menu"));
  e->runFrame();
  EXPECT_TRUE(Controller::Snapshot() == progress) << "the reload gives the player's progress back";
  EXPECT_EQ(FileBytes(SaveFile()), bytes);

  // From then on the record is the player's and is kept.
  Controller::GoldAmmount += 1;
  e->runFrame();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, progress.GoldAmmount + 1);
}

TEST_F(AutosaveTest, DamagedFileStaysUntilTheRecordChanges) {
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x00};
  PutBytes(SaveFile(), damaged);
  auto e = StartedEngine(MenuScene());
  EXPECT_TRUE(Controller::Snapshot() == PlayerData::Defaults());
  e->runFrames(5);
  EXPECT_EQ(FileBytes(SaveFile()), damaged) << "nothing changed, nothing written";

  // The record in memory is what the game plays with; its next change is kept.
  Controller::GoldAmmount = 40;
  e->runFrame();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 40);
}

TEST_F(AutosaveTest, PurchaseBeforeAnyReadMakesTheRecordThePlayers) {
  WriteFile(Distinct());
  auto e = StartedEngine(SceneWith({{"Shop", "Controller"}}));
  Controller::GoldAmmount = 50;
  Purchase(*e, 20);  // the explicit save writes, as it always did
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 30);
  Controller::GoldAmmount += 7;
  e->runFrame();
  EXPECT_EQ(FileRecord(SaveFile())->GoldAmmount, 37);
}

}  // namespace
}  // namespace game::statetest
