// The progress record against the real save file: first start, the round
// trip of all 22 fields, short arrays, and files that are missing, damaged
// or cannot be written.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "state/Autosave.h"
#include "state/Frame.h"
#include "state/Load.h"
#include "StateFixture.h"

namespace game::statetest {
namespace {

using ControllerTest = StateTest;

// Lengths are compared array by array before the whole record, so a failure names the array at
// fault where the last check could only say that something differs. The checks do not stop at the
// first mismatch, so one run reports every array with a wrong length.
void ExpectRecordIs(PlayerData want) {
  PlayerData now = Controller::Snapshot();
  const auto a = ArraysOf(want), b = ArraysOf(now);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i]->size(), a[i]->size()) << "array " << i;
  EXPECT_TRUE(now == want);
}

TEST_F(ControllerTest, FirstStartWithoutFileKeepsTheDefaultsAndSaysSo) {
  engine::Engine e;
  Autosave::Install(e);
  ASSERT_TRUE(e.loadSceneJson(MenuScene(), "menu"));
  e.runFrames(3);

  // A fresh record has ten arrays of 100 clear flags, not empty ones; lengths are part of the
  // record, so both the size and the number of set flags are checked.
  for (const std::vector<bool>* flags : ControllerArrays()) {
    EXPECT_EQ(flags->size(), 100u);
    EXPECT_EQ(std::count(flags->begin(), flags->end(), true), 0);
  }
  for (int v : {Controller::Plats, Controller::Golds, Controller::Silvers, Controller::Bronzes, Controller::Weirds,
                Controller::HorseShoes, Controller::GoldAmmount, Controller::ActiveLevel})
    EXPECT_EQ(v, 0);
  // Skin and gun start at 1, unlike the counters and the level above, so a record that is merely
  // zeroed is not the same as the defaults.
  EXPECT_EQ(Controller::ActiveSkin, 1);
  EXPECT_EQ(Controller::ActiveGun, 1);
  EXPECT_FALSE(Controller::Muted);
  EXPECT_FALSE(Controller::SpaceUnlocked);
  EXPECT_TRUE(Controller::Snapshot() == PlayerData::Defaults());
  // Three frames have run by now, so a single line also shows that the missing file is not
  // reported again in each frame.
  EXPECT_EQ(LoggedSince(0, "SE FODEU").size(), 1u);
}

TEST_F(ControllerTest, SaveThenLoadGivesBackAllFieldsAndArrayLengths) {
  engine::Engine e;
  ASSERT_TRUE(e.loadSceneJson(SceneWith({{"Shop", "Controller"}}), "shop"));
  // These values differ from the defaults and the arrays have unequal lengths, so a field that is
  // dropped or swapped on the way shows up in the comparison.
  const PlayerData written = Distinct();
  Controller::Restore(written);
  e.find("Shop")->component<Controller>()->SavePlayer();

  // The file sits where the data folder says and holds exactly the record.
  ASSERT_EQ(SaveSystem::SavePath(), (dir_ / "player.kys").string());
  auto onDisk = FileRecord(SaveFile());
  ASSERT_TRUE(onDisk);
  EXPECT_TRUE(*onDisk == written);

  // Without this reset the record would still hold the written values, and a load that did nothing
  // would pass.
  Controller::Restore(PlayerData::Defaults());
  Controller::LoadPlayer();
  ExpectRecordIs(written);
  // Lengths come back as written and are not padded to the default 100: 33 stays 33, and an empty
  // array stays empty. The negative level below shows that the sign survives too.
  EXPECT_EQ(Controller::UnlockedSecret.size(), 33u);
  EXPECT_EQ(Controller::Gems.size(), 0u);
  EXPECT_EQ(Controller::GoldAmmount, 123456);
  EXPECT_EQ(Controller::ActiveLevel, -3);
  EXPECT_FALSE(engine::Log::Contains("SE FODEU"));
}

TEST_F(ControllerTest, ShortArraysKeepTheirLengthsAndGrowOnlyWhereWritten) {
  PlayerData fifty = PlayerData::Defaults();
  for (std::vector<bool>* a : ArraysOf(fifty)) {
    // The first and the last valid index are set, so the reads at 49 and 50 sit on either side of
    // the end and an off-by-one in the bounds check would show.
    a->assign(50, false);
    (*a)[0] = (*a)[49] = true;
  }
  WriteFile(fifty);
  Controller::LoadPlayer();

  for (std::vector<bool>* a : ControllerArrays()) {
    ASSERT_EQ(a->size(), 50u);
    EXPECT_TRUE(Controller::Has(*a, 0));
    EXPECT_TRUE(Controller::Has(*a, 49));
    EXPECT_FALSE(Controller::Has(*a, 1));
    // Level numbers, gem ids and slots up to 99 are all in use by the game.
    for (int past : {50, 75, 99, 100, 1000000}) EXPECT_FALSE(Controller::Has(*a, past)) << past;
    EXPECT_FALSE(Controller::Has(*a, -1));
    EXPECT_EQ(a->size(), 50u) << "reading must not grow an array";
  }

  // Storage past the end may still hold old bits: a shrunk array must read false there too.
  Controller::Skins.assign(100, true);
  Controller::Skins.resize(50);
  EXPECT_FALSE(Controller::Has(Controller::Skins, 75));
  EXPECT_TRUE(Controller::Has(Controller::Skins, 49));

  const std::size_t logged = LogSize();
  // Set takes true when no value is given. Writing index 75 of a 50-long array makes it 76 long,
  // with 50 to 74 filled with false; writing index 10 stays inside and leaves the length at 50;
  // index -1 changes nothing and logs one line.
  Controller::Set(Controller::Gems, 75);
  Controller::Set(Controller::PlatStar, 10, false);
  Controller::Set(Controller::Weird, -1);
  EXPECT_EQ(Controller::Gems.size(), 76u);
  EXPECT_TRUE(Controller::Has(Controller::Gems, 75));
  EXPECT_TRUE(Controller::Has(Controller::Gems, 49));
  for (int i = 50; i < 75; ++i) EXPECT_FALSE(Controller::Has(Controller::Gems, i)) << i;
  EXPECT_EQ(Controller::PlatStar.size(), 50u);
  EXPECT_EQ(Controller::Weird.size(), 50u);
  EXPECT_EQ(LoggedSince(logged, "below 0").size(), 1u);
  EXPECT_EQ(Controller::Skins.size(), 50u);

  // The grown array goes to the file with its new length; the others stay 50.
  engine::Engine e;
  ASSERT_TRUE(e.loadSceneJson(SceneWith({{"Shop", "Controller"}}), "shop"));
  e.find("Shop")->component<Controller>()->SavePlayer();
  // The defaults are 100 long, so the lengths 76 and 50 checked after the load can only come from
  // the file.
  Controller::Restore(PlayerData::Defaults());
  Controller::LoadPlayer();
  EXPECT_EQ(Controller::Gems.size(), 76u);
  EXPECT_TRUE(Controller::Has(Controller::Gems, 75));
  EXPECT_EQ(Controller::HorseShoe.size(), 50u);
}

TEST_F(ControllerTest, MissingFileLeavesTheRecordAsItIs) {
  // The logged text also tells the cases apart: a missing file or folder gives "SE FODEU", while a
  // folder in the file's place gives its own message and must not give that one as well.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // the data folder
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"no file in the folder", [](const fs::path&) {}, "SE FODEU"},
      {"no data folder yet", [](const fs::path& d) { fs::remove_all(d); }, "SE FODEU"},
      {"a folder where the file belongs", [](const fs::path& d) { fs::create_directories(d / "player.kys"); },
       "player.kys' is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    // Each case gets a folder of its own; it is made first so that the second case has something
    // to remove.
    fs::create_directories(folder);
    c.prepare(folder);
    engine::SetDataFolderOverride(folder.string());
    // A record unlike the defaults is needed here, since a load that wrongly fell back to the
    // defaults would otherwise go unnoticed.
    Controller::Restore(Distinct());
    const std::size_t logged = LogSize();
    Controller::LoadPlayer();
    ExpectRecordIs(Distinct());
    EXPECT_EQ(LoggedSince(logged, c.logged).size(), 1u);
    // The conversion to std::string makes this compare the text; two const char pointers would
    // compare addresses.
    EXPECT_EQ(LoggedSince(logged, "SE FODEU").size(), std::string(c.logged) == "SE FODEU" ? 1u : 0u);
  }
}

TEST_F(ControllerTest, DamagedFileLeavesTheRecordAndLogsWhy) {
  const std::vector<uint8_t> good = EncodePlayerData(PlayerData::Defaults(), kPlayerDataLibraryName);
  auto otherClass = good;
  // "PlayerData" in the class record becomes "PlayerDatX".
  const std::string name = "PlayerData";
  auto at = std::search(otherClass.begin(), otherClass.end(), name.begin(), name.end());
  ASSERT_NE(at, otherClass.end());
  // Index 9 is the last of the name's ten letters. Replacing it keeps the length of the name and
  // of the stream, so nothing but the class name is wrong.
  at[9] = 'X';
  auto trailing = good;
  trailing.push_back(0);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the logged line
  };
  // The cases fail at different stages: nothing to read, data that stops midway, a wrong
  // beginning, a well-formed stream of another class, and a complete record with one byte too
  // many.
  const std::vector<Case> cases = {
      {"empty", {}, "ends inside"},
      {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       "remain"},
      {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not an MS-NRBF stream"},
      {"another class", otherClass, "PlayerDatX"},
      {"bytes after the end", trailing, "after the message end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutBytes(SaveFile(), c.bytes);
    Controller::Restore(Distinct());
    const std::size_t logged = LogSize();
    EXPECT_NO_THROW(Controller::LoadPlayer());
    ExpectRecordIs(Distinct());
    const auto lines = LoggedSince(logged, "save file not read");
    // This one must stop the test, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(SaveFile().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    // That line is kept for a file that is not there; a damaged one must be told apart from a
    // first start.
    EXPECT_TRUE(LoggedSince(logged, "SE FODEU").empty());
    EXPECT_EQ(FileBytes(SaveFile()), c.bytes) << "reading never changes the file";
  }
}

TEST_F(ControllerTest, FailedSaveKeepsTheOldFileAndTheRecord) {
  PlayerData old = PlayerData::Defaults();
  old.GoldAmmount = 10;
  WriteFile(old);
  const auto oldBytes = FileBytes(SaveFile());
  // A regular file cannot contain a folder, so a data folder placed below this one can never be
  // created.
  PutBytes(dir_ / "blocker", {1, 2, 3});

  engine::Engine e;
  ASSERT_TRUE(e.loadSceneJson(SceneWith({{"Shop", "Controller"}}), "shop"));
  Controller* shop = e.find("Shop")->component<Controller>();

  struct Case {
    const char* name;
    std::function<void()> fail, restore;
  };
  // The limit holds for as long as the object exists: emplace starts it and reset ends it. It is
  // declared before the cases because their lambdas capture it by reference.
  std::optional<FileSizeLimit> full;
  const std::vector<Case> cases = {
      {"data folder under a regular file",
       [&] { engine::SetDataFolderOverride((dir_ / "blocker" / "data").string()); },
       [&] { engine::SetDataFolderOverride(dir_.string()); }},
      {"disk full", [&] { full.emplace(64); }, [&] { full.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller::Restore(Distinct());
    const std::size_t logged = LogSize();
    c.fail();
    EXPECT_NO_THROW(shop->SavePlayer());
    // The component's call returns nothing to check, while this one reports the failure as false.
    // Both log it, which makes the two "save failed" lines expected below.
    EXPECT_FALSE(SaveSystem::SavePlayer(shop));
    // The condition is lifted before the checks, so they look at the files in the normal folder
    // and without the size limit.
    c.restore();
    ExpectRecordIs(Distinct());
    EXPECT_EQ(LoggedSince(logged, "save failed").size(), 2u);
    EXPECT_EQ(FileBytes(SaveFile()), oldBytes);
    EXPECT_EQ(FileBytes(dir_ / "blocker"), (std::vector<uint8_t>{1, 2, 3}));
  }
  // Nothing is left over beside the file.
  std::vector<std::string> entries;
  // Directory iteration has no fixed order, so the names are sorted before they are compared. The
  // exact list would reveal a partly written temporary file left by any of the four failed saves.
  for (const auto& entry : fs::directory_iterator(dir_)) entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"blocker", "player.kys"}));

  // Once the folder is writable again the same call succeeds.
  EXPECT_TRUE(SaveSystem::SavePlayer(shop));
  // The record still holds what the last case restored, so success here means that the old file
  // with 10 gold has been replaced.
  EXPECT_TRUE(FileRecord(SaveFile()) == Distinct());
}

TEST_F(ControllerTest, FrameAsksForSixtyWhenItsObjectIsCreated) {
  engine::Engine e;
  // A starting value other than 60 is needed to see that Frame changes it.
  e.time().targetFrameRate = 30;
  ASSERT_TRUE(e.loadSceneJson(SceneWith({{"Rate", "Frame"}}), "rate"));
  EXPECT_EQ(e.time().targetFrameRate, 60) << "set on creation, before the first frame";
  // A later request (the menu camera's 120) replaces it for good.
  e.time().targetFrameRate = 120;
  e.runFrames(3);
  // If Frame set its rate in every frame, the three frames would have put 60 back.
  EXPECT_EQ(e.time().targetFrameRate, 120);
}

}  // namespace
}  // namespace game::statetest

// The autosave asks every frame whether the record still equals the copy it
// handed over: any one flag of any array, a longer array, or a counter differs.
TEST(ControllerHolds, EveryFlagAndCounterCounts) {
  using game::Controller;
  const game::PlayerData start = Controller::Snapshot();
  EXPECT_TRUE(Controller::Holds(start));
  std::vector<std::vector<bool>*> arrays = {&Controller::Weird,      &Controller::Skins,     &Controller::Guns,
                                            &Controller::Gems,       &Controller::PlatStar,  &Controller::GoldStar,
                                            &Controller::SilverStar, &Controller::BronzeStar, &Controller::HorseShoe,
                                            &Controller::UnlockedSecret};
  // The indices cover both ends of a 100-long array, the places around 64, where packed flags
  // commonly pass into the next machine word, and 100 and 130, which lengthen the array to 101 and
  // 131.
  for (std::vector<bool>* flags : arrays)
    for (int index : {0, 1, 62, 63, 64, 65, 99, 100, 130}) {
      // The whole array is copied, not just one flag, because Set may lengthen it and the old
      // length has to come back for Holds to be true again.
      const std::vector<bool> before = *flags;
      Controller::Set(*flags, index);
      EXPECT_FALSE(Controller::Holds(start)) << index;
      *flags = before;
      EXPECT_TRUE(Controller::Holds(start)) << index;
    }
  Controller::Set(Controller::Gems, 130, false);  // longer, though every flag is clear
  EXPECT_FALSE(Controller::Holds(start));
  // Cutting Gems back to the default length leaves the gold added next as the only difference, so
  // the last check depends on the counter alone.
  Controller::Gems.resize(100);
  Controller::Add(Controller::GoldAmmount, 1);
  EXPECT_FALSE(Controller::Holds(start));
}
