// Level files: the game's own level files read as levels, a level written
// and read back whole, and outside files refused with one line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../platform/Probes.h"
#include "editor/LevelFile.h"
#include "platform/ContentFile.h"

namespace probe {
namespace {

using engine::Json;

// Checks the level file reader and writer directly, without starting the game. A shipped level is
// read into a Level, changed, written, read back and turned into the scene the game plays. The
// refusals start from the same shipped level, break one thing, and look for a phrase in the error
// text. Files are written to a TempContent folder, so the shipped content stays as it is.
const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";

// Parses the file anew on each call, so a change made for one case does not carry into the next.
Json Level05() {
  std::string error;
  auto j = engine::ReadJsonFile(kContent + "/scenes/Level05.json", error);
  EXPECT_TRUE(j) << error;
  return *j;
}

TEST(LevelFile, AShippedLevelReadsAsALevelWithItsSettings) {
  std::string error;
  auto level = editor::ReadLevelFile(kContent + "/scenes/Level05.json", error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->name, "Level05");
  EXPECT_EQ(level->shots, 3);
  EXPECT_EQ(level->platinum, 2);
  EXPECT_EQ(level->gold, 1);
  EXPECT_EQ(level->enemyHitPoints, 1);
  // The file holds 8 objects. The first two, the kit and the level master, become the level's
  // settings, which leaves 6 placed ones, and objects[0] here is objects[2] in the file.
  ASSERT_EQ(level->objects.size(), 6u);
  EXPECT_EQ(level->objects[0].templateName, "Enemy");
  EXPECT_EQ(level->objects[4].set, (Json{{"Crate:Gem.GemID", 0}}));
}

TEST(LevelFile, ALevelWrittenReadsBackTheSameAndPlaysAsTheGamesOwn) {
  std::string error;
  auto level = editor::ReadLevelFile(kContent + "/scenes/Level05.json", error);
  ASSERT_TRUE(level) << error;
  level->name = "Five again";
  // Differs from the shipped value of 1, so a field that was dropped and filled in again from
  // Level05's value would show.
  level->enemyHitPoints = 2;
  level->world = "WorldSpace";
  TempContent dir;
  const std::string path = dir.folder() + "/levels/Five.json";
  ASSERT_TRUE(editor::WriteLevelFile(path, *level, error)) << error;
  auto back = editor::ReadLevelFile(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, *level);
  // The scene the game plays: the kit's and master's settings as a shipped level gives them.
  const Json scene = editor::SceneFromLevel(*level);
  // The order in the scene is fixed: kit first, master second, then the placed objects with the
  // enemy at index 2.
  const Json& kit = scene["objects"][0]["set"];
  EXPECT_EQ(kit["UI/AmmoHud:AmmoCount.AmmoLevel"], 3);
  // Scene 0 is the menu: a level of one's own has no next level to go to.
  EXPECT_EQ(kit["UI/WinScreen/Next:LoadLevel.LevelID"], 0);
  EXPECT_EQ(kit["World:LevelWorld.Backdrop"], "WorldSpace");
  const Json& master = scene["objects"][1]["components"][0];
  EXPECT_EQ(master["Crates"], 3);
  EXPECT_EQ(master["Weird"], "Weird Thing");
  EXPECT_EQ(scene["objects"][2]["set"]["KillEnemy.StartHP"], 2);
}

TEST(LevelFile, OutsideFilesAreRefusedWithOneLineNamingWhat) {
  TempContent dir;
  // Builds the text of a good level with one change, so a refusal can be put down to that change
  // alone.
  auto with = [](const std::function<void(Json&)>& change) {
    Json j = Level05();
    change(j);
    return j.dump();
  };
  Json crate = {{"template", "WoodenCrate"}, {"name", "C"}, {"position", {0, 3}}};
  std::string many = with([&](Json& j) {
    for (int i = 0; i < 100000; ++i) j["objects"].push_back({{"template", "TNT"}, {"name", "T" + std::to_string(i)}});
  });
  // The text must stay under the byte limit, or the reader could refuse it for its size and the
  // object count would go untested. The count comes to 8 + 100000 = 100008.
  ASSERT_LT(many.size(), editor::kMaxLevelFileBytes);
  struct Case {
    std::string text, says;
  } cases[] = {
      {"{\"objects\": [", "bad JSON"},
      {many, "100008 objects, a level holds at most 200"},
      {with([](Json& j) { j["objects"][3]["template"] = "Dragon"; }), "Crate 1: template \"Dragon\" is not one a level may place"},
      {with([](Json& j) { j["objects"][3]["position"] = {2.5, 1e6}; }), "Crate 1: position y: 1e+06 is outside -8 to 60"},
      {with([](Json& j) { j["objects"][3]["scale"] = 1000; }), "Crate 1: scale x"},
      {with([](Json& j) { j["objects"][3]["children"] = Json::array(); }), "\"children\" is not allowed"},
      {with([](Json& j) { j["objects"].push_back({{"name", "Loose"}}); }), "a level places templates only"},
      {with([](Json& j) { j["objects"][0]["set"]["UI/Fire:Button.interactable"] = false; }), "not a setting a level may give the kit"},
      {with([](Json& j) { j["objects"][1]["components"][0]["type"] = "SecretLevelMaster"; }), "one LevelMaster2"},
      {with([](Json& j) { j["objects"][2]["set"] = {{"KillEnemy.StartHP", 1000}}; }), "StartHP: 1000 is outside 1 to 50"},
      {with([](Json& j) { j["objects"].erase(2); }), "exactly one Enemy"},
  };
  for (const Case& c : cases) {
    dir.write("level.json", c.text);
    std::string error;
    EXPECT_FALSE(editor::ReadLevelFile(dir.folder() + "/level.json", error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "wanted \"" << c.says << "\", got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(editor::ReadLevelFile(dir.folder(), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // A plain open of a FIFO for reading waits until something opens it for writing. The reader has
  // to look at the file type first; if it did not, this test would hang instead of failing.
  ASSERT_EQ(mkfifo((dir.folder() + "/fifo.json").c_str(), 0600), 0);
  EXPECT_FALSE(editor::ReadLevelFile(dir.folder() + "/fifo.json", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace probe
