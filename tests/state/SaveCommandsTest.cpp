// The save file through the game binary: the runner's save, loadsave, set
// and dump, and a restart that reads what an earlier run left.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "state/Autosave.h"

namespace game::statetest {
namespace {

class SaveCommandsTest : public StateTest {
 protected:
  // The record as the dump shows it, one "Controller.Field" per field.
  static engine::Json StateOf(const PlayerData& d) {
    engine::Json s;
    const char* arrays[] = {"Weird",    "Skins",      "Guns",       "Gems",      "PlatStar",
                            "GoldStar", "SilverStar", "BronzeStar", "HorseShoe", "UnlockedSecret"};
    PlayerData copy = d;
    const auto values = ArraysOf(copy);
    for (std::size_t i = 0; i < values.size(); ++i) {
      engine::Json a = engine::Json::array();
      for (bool b : *values[i]) a.push_back(b);
      s[std::string("Controller.") + arrays[i]] = a;
    }
    const std::pair<const char*, int> ints[] = {
        {"Plats", d.Plats},       {"Golds", d.Golds},           {"Silvers", d.Silvers},
        {"Bronzes", d.Bronzes},   {"Weirds", d.Weirds},         {"HorseShoes", d.HorseShoes},
        {"GoldAmmount", d.GoldAmmount}, {"ActiveSkin", d.ActiveSkin}, {"ActiveGun", d.ActiveGun},
        {"ActiveLevel", d.ActiveLevel}};
    for (const auto& [name, v] : ints) s[std::string("Controller.") + name] = v;
    s["Controller.Muted"] = d.Muted;
    s["Controller.SpaceUnlocked"] = d.SpaceUnlocked;
    return s;
  }

  static void ExpectState(const engine::Json& dump, const PlayerData& want) {
    const engine::Json expected = StateOf(want);
    ASSERT_TRUE(dump.contains("state"));
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(dump["state"].contains(key)) << key;
      EXPECT_EQ(dump["state"][key], value) << key;
    }
  }

  static bool Logged(const engine::Json& dump, const std::string& line) {
    for (const auto& l : dump["log"])
      if (l == line) return true;
    return false;
  }
};

TEST_F(SaveCommandsTest, SaveLoadsaveSetAndDumpAcrossRuns) {
  const fs::path data = dir_ / "data";

  GameRun first = RunGame(
      "dump\n"
      "loadsave\n"
      "set Controller.GoldAmmount 5\n"
      "set Controller.PlatStar[120] true\n"
      "save\n"
      "dump\n",
      data);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(first.dumps.size(), 2u);
  ExpectState(first.dumps[0], PlayerData::Defaults());
  EXPECT_TRUE(Logged(first.dumps[1], "SE FODEU"));
  PlayerData expected = PlayerData::Defaults();
  expected.GoldAmmount = 5;
  expected.PlatStar.resize(121);
  expected.PlatStar[120] = true;
  ExpectState(first.dumps[1], expected);
  EXPECT_TRUE(FileRecord(data / "player.kys") == expected);

  // A restart reads it back.
  GameRun second = RunGame("loadsave\ndump\n", data);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  ASSERT_EQ(second.dumps.size(), 1u);
  ExpectState(second.dumps[0], expected);
  EXPECT_FALSE(Logged(second.dumps[0], "SE FODEU"));

  // A change after the read is saved when the run ends, without a save.
  GameRun third = RunGame("loadsave\nset Controller.GoldAmmount 7\n", data);
  ASSERT_EQ(third.exitCode, 0) << third.errors;
  expected.GoldAmmount = 7;
  EXPECT_TRUE(FileRecord(data / "player.kys") == expected);

  // A run that never reads the file does not replace it with its defaults.
  GameRun fourth = RunGame("set Controller.GoldAmmount 9\nframes 3\n", data);
  ASSERT_EQ(fourth.exitCode, 0) << fourth.errors;
  EXPECT_TRUE(FileRecord(data / "player.kys") == expected);
}

TEST_F(SaveCommandsTest, RestartWithALoaderSceneReadsWhatTheLastRunLeft) {
  // This process plays: a purchase, then a star and gold after it, then quits.
  {
    engine::Engine e;
    Autosave::Install(e);
    ASSERT_TRUE(e.loadSceneJson(MenuScene(), "menu"));
    e.runFrame();
    Controller::GoldAmmount = 900;
    Purchase(e, 400);
    Controller::Set(Controller::SilverStar, 8);
    Controller::Silvers = 1;
    e.runFrame();
    Controller::GoldAmmount += 300;  // a rewarded video after the last frame
  }
  const PlayerData left = Controller::Snapshot();
  ASSERT_EQ(left.GoldAmmount, 800);

  // The game restarts in a new process whose first scene carries Load.
  const fs::path content = dir_ / "content";
  fs::create_directories(content / "scenes");
  std::ofstream(content / "scenes.json") << R"({"scenes": ["scenes/Menu.json"]})";
  std::ofstream(content / "scenes" / "Menu.json") << MenuScene().dump();
  GameRun restart = RunGame("frames 1\ndump\n", dir_, content);
  ASSERT_EQ(restart.exitCode, 0) << restart.errors;
  ASSERT_EQ(restart.dumps.size(), 1u);
  ExpectState(restart.dumps[0], left);
  EXPECT_FALSE(Logged(restart.dumps[0], "SE FODEU"));
}

TEST_F(SaveCommandsTest, FailedSaveIsReportedAndTheRunnerCarriesNoDamage) {
  PutBytes(dir_ / "blocker", {1, 2, 3});
  GameRun run = RunGame("set Controller.GoldAmmount 5\nsave\ndump\n", dir_ / "blocker" / "data");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("could not be written"), std::string::npos) << run.errors;
  EXPECT_TRUE(run.dumps.empty()) << "the script stops at the failed line";
  EXPECT_EQ(FileBytes(dir_ / "blocker"), (std::vector<uint8_t>{1, 2, 3}));

  GameRun bad = RunGame("save now\n", dir_);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_FALSE(fs::exists(dir_ / "player.kys"));
}

}  // namespace
}  // namespace game::statetest
