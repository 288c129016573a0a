// The editor as a player works it, through the real binary and the runner:
// the MAKE tab, the editor's buttons and touches on the field, Test, Prove
// and Share; then the shared code played in a fresh data folder with the
// proof's solution. Playing one's own level never changes the record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/PlayBinary.h"

namespace probe {
namespace {

namespace fs = std::filesystem;

// From the menu to a new level in the editor.
const char* kNewLevel =
    "frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/New\nframes 3\n";

std::string Repeat(const std::string& line, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += line;
  return all;
}

// A canvas pixel (720 x 1280, from the top left) over the editor's field at a
// world place: the view starts centred at y = -0.8, 80 canvas units a metre.
std::string At(double x, double y) {
  return std::to_string(static_cast<int>(std::lround(360 + x * 80))) + " " +
         std::to_string(static_cast<int>(std::lround(640 - (y + 0.8) * 80)));
}

struct EditorFlowTest : ::testing::Test {
  TempContent data;

  PlayResult run(const std::string& script, const std::string& folder) {
    PlayResult r = Play({"--headless", "--scene", "0", "--data-dir", folder, "--script", "-"}, script);
    EXPECT_EQ(r.code, 0) << r.err;
    return r;
  }
  engine::Json levelFile() {
    return engine::Json::parse(ReadAll(data.folder() + "/levels/level-1.json"), nullptr, false);
  }
  // The placed object of the level file with this template (the first).
  static engine::Json Placed(const engine::Json& level, const std::string& templ) {
    for (const auto& o : level["objects"])
      if (o.value("template", "") == templ) return o;
    return nullptr;
  }
  static int Count(const engine::Json& level, const std::string& templ) {
    int n = 0;
    for (const auto& o : level["objects"]) n += o.value("template", "") == templ;
    return n;
  }
};

TEST_F(EditorFlowTest, PlacesDragsSnapsRotatesDeletesUndoesAndRedoes) {
  const std::string script = std::string(kNewLevel) +
                             // A TNT placed on the field, then dragged: it lands on the grid.
                             "click Editor/UI/Palette/TNT\ntouch down " + At(1.0, 0.0) + "\ntouch up\n" +
                             "click Editor/UI/Palette/TNT\n" + "touch down " + At(1.0, 0.0) + "\ntouch move " +
                             At(-1.1, 1.4) + "\ntouch up\nframes 1\n" + "click Editor/UI/Tools/Rotate\nframes 1\n";
  run(script, data.folder());
  engine::Json level = levelFile();
  engine::Json tnt = Placed(level, "TNT");
  ASSERT_FALSE(tnt.is_null()) << level.dump();
  EXPECT_DOUBLE_EQ(tnt["position"][0].get<double>(), -1.0);  // -1.1 snapped to a quarter
  EXPECT_DOUBLE_EQ(tnt["position"][1].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(tnt.value("rotation", 0.0), 15.0);

  // Without the grid the drag keeps its place; delete, undo and redo.
  run(std::string(kNewLevel).substr(0, 0) + "frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/Levels/Row1\nframes 3\n" +
          "click Editor/UI/Tools/Snap\ntouch down " + At(-1.0, 1.5) + "\ntouch move " + At(-1.1, 1.4) +
          "\ntouch up\nframes 1\n",
      data.folder());
  tnt = Placed(levelFile(), "TNT");
  EXPECT_NEAR(tnt["position"][0].get<double>(), -1.1, 1e-4);
  run("frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/Levels/Row1\nframes 3\n"
      "touch down " + At(-1.1, 1.4) + "\ntouch up\nclick Editor/UI/Tools/Delete\nframes 1\n",
      data.folder());
  EXPECT_EQ(Count(levelFile(), "TNT"), 0);
  // The history lasts while the game runs: undo and redo in one run.
  run("frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/Levels/Row1\nframes 3\n"
      "click Editor/UI/Palette/Cactus\ntouch down " + At(2.0, -1.0) + "\ntouch up\n"
      "click Editor/UI/Tools/Undo\nframes 1\n",
      data.folder());
  EXPECT_EQ(Count(levelFile(), "Cactus"), 0);
  run("frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/Levels/Row1\nframes 3\n"
      "click Editor/UI/Palette/Cactus\ntouch down " + At(2.0, -1.0) + "\ntouch up\n"
      "click Editor/UI/Tools/Undo\nclick Editor/UI/Tools/Redo\nframes 1\n",
      data.folder());
  EXPECT_EQ(Count(levelFile(), "Cactus"), 1);
}

TEST_F(EditorFlowTest, SettingsButtonsSetShotsRequirementsHitPointsAndWorld) {
  run(std::string(kNewLevel) +
          "click Editor/UI/Top/SettingsButton\nclick Editor/UI/Settings/Shots/More\nclick Editor/UI/Settings/Shots/More\n"
          "click Editor/UI/Settings/EnemyHp/More\nclick Editor/UI/Settings/Bronze/More\nclick Editor/UI/Settings/World/More\n"
          "click Editor/UI/Settings/Close\nframes 1\n",
      data.folder());
  engine::Json level = levelFile();
  EXPECT_EQ(level["objects"][0]["set"]["UI/AmmoHud:AmmoCount.AmmoLevel"], 5);
  EXPECT_EQ(Placed(level, "Enemy")["set"]["KillEnemy.StartHP"], 2);
  EXPECT_EQ(level["objects"][1]["components"][0]["BronzeRequirement"], 1);
  EXPECT_EQ(level.value("world", ""), "WorldSpace");
}

// The name is typed into its field: characters, Backspace, Return to end it,
// or a tap elsewhere.
TEST_F(EditorFlowTest, TheLevelsNameIsTypedIntoItsField) {
  run(std::string(kNewLevel) +
                         "click Editor/UI/Top/Name\n" + Repeat("key Backspace\n", 8) +
                         "type \"Rock castle!\"\nkey Backspace\ntype \" 2\"\nkey Return\nframes 1\n",
                     data.folder());
  EXPECT_EQ(levelFile().value("name", ""), "Rock castle 2");
  // Typing goes on after the name; what the fonts cannot draw is dropped, and
  // past 24 characters (one line of the field) nothing more is taken. A tap on
  // the field ends it too.
  run("frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\nclick Canvas/Make/Levels/Row1\nframes 3\n"
      "click Editor/UI/Top/Name\ntype -\xc3\xa9\xe2\x98\x85-\ntype " + std::string(60, 'x') + "\ntouch down " +
          At(2.0, 2.0) + "\ntouch up\nframes 1\n",
      data.folder());
  EXPECT_EQ(levelFile().value("name", ""), "Rock castle 2--" + std::string(24 - 15, 'x'));
}

// A row's X asks first: KEEP leaves every file, DELETE removes the level with
// its proof and best result, and the other level moves up into the first row.
TEST_F(EditorFlowTest, ARowsDeleteAsksThenRemovesTheLevelAndItsFiles) {
  const std::string back = "click Editor/UI/Top/Back\nframes 3\n";
  run(std::string(kNewLevel) + back + kNewLevel + back, data.folder());
  const std::string levels = data.folder() + "/levels/";
  for (const char* f : {"level-1.proof.json", "level-1.best.json", "level-2.best.json"})
    std::ofstream(levels + f) << "{}";
  const std::string page = "frames 3\nclick Canvas/Levels1/Tabs/Make\nframes 2\n";
  run(page + "click Canvas/Make/Levels/Row1/Delete\nframes 1\nclick Canvas/Make/Confirm/Keep\nframes 1\n", data.folder());
  for (const char* f : {"level-1.json", "level-1.proof.json", "level-1.best.json", "level-2.json", "level-2.best.json"})
    EXPECT_TRUE(fs::exists(levels + f)) << f;
  PlayResult r = run(page + "click Canvas/Make/Levels/Row1/Delete\nframes 1\nclick Canvas/Make/Confirm/Delete\nframes 1\n"
                            "click Canvas/Make/Levels/Row2/Delete\nframes 1\nclick Canvas/Make/Levels/Row1\nframes 3\ndump\n",
                     data.folder());
  for (const char* f : {"level-1.json", "level-1.proof.json", "level-1.best.json"}) EXPECT_FALSE(fs::exists(levels + f)) << f;
  for (const char* f : {"level-2.json", "level-2.best.json"}) EXPECT_TRUE(fs::exists(levels + f)) << f;
  auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["scene"], 60);  // the first row is now level 2: a tap edits it
  std::vector<std::string> deleted;  // the emptied second row's X asked nothing
  for (const auto& line : dumps[0]["log"])
    if (line.get<std::string>().starts_with("level deleted")) deleted.push_back(line);
  EXPECT_EQ(deleted, std::vector<std::string>{"level deleted: " + levels + "level-1.json"});
}

TEST_F(EditorFlowTest, TestPlaysTheLevelEditGoesBackAndTheRecordIsUnchanged) {
  // Some progress saved before: it must come through a won test play as it was.
  run("frames 2\nset Controller.GoldAmmount 77\nsave\n", data.folder());
  const std::string saveBefore = ReadAll(data.folder() + "/player.kys");
  ASSERT_FALSE(saveBefore.empty());
  // The starter level: the enemy straight above the gun, won by one shot up.
  PlayResult r = run(std::string(kNewLevel) + "click Editor/UI/Top/Test\nframes 200\nclick Level/UI/Fire\nframes 300\ndump\n" +
                         "click Edit/UI/Edit\nframes 3\ndump\n",
                     data.folder());
  auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], 90);
  EXPECT_EQ(dumps[0]["state"]["KillEnemy.IsAlive"], false);  // won, as a player wins it
  EXPECT_EQ(dumps[1]["scene"], 60);                          // one tap back in the editor
  EXPECT_EQ(dumps[1]["state"]["Controller.GoldAmmount"], 77);
  EXPECT_EQ(dumps[1]["state"]["Controller.Plats"], 0);
  EXPECT_EQ(ReadAll(data.folder() + "/player.kys"), saveBefore);
}

TEST_F(EditorFlowTest, ProvesSharesAndTheCodeWinsWithTheProofInAFreshFolder) {
  run("frames 2\nset Controller.GoldAmmount 77\nsave\n", data.folder());
  const std::string saveBefore = ReadAll(data.folder() + "/player.kys");
  // Built through the editor's buttons: a crate in the way and a metal box beside the enemy.
  PlayResult r = run(std::string(kNewLevel) + "click Editor/UI/Palette/Crate\ntouch down " + At(0.0, 2.0) +
                         "\ntouch up\nclick Editor/UI/Palette/MetalCrate\ntouch down " + At(1.5, 4.0) +
                         "\ntouch up\nclick Editor/UI/Palette/MetalCrate\n"
                         "click Editor/UI/Top/Prove\nframes 1\nclick Editor/UI/Prove/Share\nframes 1\ndump\n",
                     data.folder());
  auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  std::string code;
  for (const auto& line : dumps[0]["log"]) {
    std::smatch m;
    std::string s = line;
    if (std::regex_search(s, m, std::regex("level code on the clipboard: (\\S+)"))) code = m[1];
  }
  ASSERT_FALSE(code.empty()) << dumps[0]["log"].dump();
  EXPECT_TRUE(std::regex_match(code, std::regex("[A-Za-z0-9_-]+")));
  EXPECT_EQ(Count(levelFile(), "WoodenCrate"), 2);
  EXPECT_EQ(Count(levelFile(), "MetalBox"), 1);
  const engine::Json proof = engine::Json::parse(ReadAll(data.folder() + "/levels/level-1.proof.json"));
  ASSERT_TRUE(proof["result"]["winnable"].get<bool>());
  const std::string solution = proof["result"]["script"];
  EXPECT_EQ(ReadAll(data.folder() + "/player.kys"), saveBefore);

  // A fresh data folder: the code plays with the proof's own solution, and wins.
  TempContent fresh;
  PlayResult won = Play({"--level", code, "--headless", "--data-dir", fresh.folder(), "--script", "-"},
                        solution + "dump\nload 0\nframes 2\ndump\n");
  ASSERT_EQ(won.code, 0) << won.err;
  auto after = Dumps(won.out);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0]["scene"], 90);
  EXPECT_EQ(after[0]["state"]["KillEnemy.IsAlive"], false);
  // Back in the menu the record is as it was: the win graded nothing that stays.
  EXPECT_EQ(after[1]["state"]["Controller.Plats"], 0);
  EXPECT_EQ(after[1]["state"]["Controller.PlatStar"][0], false);
  EXPECT_FALSE(fs::exists(fresh.folder() + "/player.kys"));
}

}  // namespace
}  // namespace probe
