// The command line takes level files and share codes as the game's own:
// --verify --level proves one, --share prints its code, --level plays it and
// leaves the progress record as it was. Through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "../platform/Probes.h"
#include "support/PlayBinary.h"

namespace probe {
namespace {

using engine::Json;

// Runs the game binary as a child process and judges it by exit code, output, error text and the
// files it leaves. The tests that play a level hand it a script ending in "dump" and read the game
// state from the JSON that prints. What they write goes into a TempContent folder, so the shipped
// level and its solution are only read. Share codes come from the binary itself, through
// ShareCodeOf, and are fed back to it.
const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";
const std::string kLevel05 = kContent + "/scenes/Level05.json";

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Uses EXPECT because gtest's ASSERT macros need a function that returns void; after a failure the
// caller goes on with whatever was printed.
std::string ShareCodeOf(const std::string& file) {
  PlayResult r = Play({"--share", file});
  EXPECT_EQ(r.code, 0) << r.err;
  return Trimmed(r.out);
}

TEST(LevelCommandLine, VerifyProvesALevelFileAndPrintsItsTableRow) {
  PlayResult r = Play({"--verify", "--level", kLevel05});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("winnable"), std::string::npos) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("Level05\\.json +yes +1 +platinum"))) << r.out;
}

TEST(LevelCommandLine, AShareCodeIsOneLineOfUrlSafeCharacters) {
  PlayResult r = Play({"--share", kLevel05});
  ASSERT_EQ(r.code, 0) << r.err;
  // regex_match has to cover the whole output, so a second line or a missing final newline fails
  // too.
  EXPECT_TRUE(std::regex_match(r.out, std::regex("1[A-Za-z0-9_-]+\n"))) << r.out;
}

TEST(LevelCommandLine, ACodePlayedWithTheShippedSolutionWinsAndLeavesNoSaveFile) {
  const std::string code = ShareCodeOf(kLevel05);
  TempContent io;
  const std::string data = io.folder() + "/data";
  const std::string script = ReadAll(kContent + "/solutions/05.txt") + "dump\n";
  io.write("solution.txt", script);
  PlayResult r = Play({"--level", code, "--script", io.folder() + "/solution.txt", "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err;
  auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u) << r.out;
  EXPECT_EQ(dumps[0]["state"]["KillEnemy.IsAlive"], false);
  EXPECT_TRUE(Active(dumps[0], "Level/UI/WinScreen")) << "no win screen";
  EXPECT_FALSE(std::filesystem::exists(data + "/player.kys"));
  // Its best result is kept beside the levels, not in the record.
  int kept = 0;
  for (const auto& f : std::filesystem::directory_iterator(data + "/levels")) {
    ++kept;
    // Level05 gives 3 shots and asks for 2 left for platinum; the solution fires one, so 3 - 1 =
    // 2.
    EXPECT_EQ(ReadAll(f.path()), "{\"shotsLeft\":2,\"tier\":\"platinum\"}\n");
  }
  // An empty folder would skip the loop and its check, so the count has to be tested as well.
  EXPECT_EQ(kept, 1);
}

TEST(LevelCommandLine, WinningAnOwnLevelAndGoingToTheMenuLeavesTheSaveFileAsItWas) {
  TempContent io;
  const std::string data = io.folder() + "/data";
  // A first run makes the record, with 45 gold as the mark to look for afterwards.
  PlayResult made = Play({"--headless", "--data-dir", data}, "set Controller.GoldAmmount 45\nsave\n");
  ASSERT_EQ(made.code, 0) << made.err;
  const std::string before = ReadAll(data + "/player.kys");
  ASSERT_FALSE(before.empty());
  // The first dump is taken on the won level, the second after 30 frames for the menu to load. The
  // save between them gives the win its chance to reach the record.
  io.write("play.txt", ReadAll(kContent + "/solutions/05.txt") +
                           "dump\nclick Level/UI/WinScreen/Menu\nframes 30\nsave\ndump\n");
  // Played from a copy, since the best result is written beside the level file: Five.json gives
  // Five.best.json.
  io.write("Five.json", ReadAll(kLevel05));
  PlayResult r = Play({"--level", io.folder() + "/Five.json", "--script", io.folder() + "/play.txt", "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err;
  auto dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 2u) << r.out;
  EXPECT_EQ(dumps[0]["state"]["Controller.Plats"], 1) << "the level was not won";
  EXPECT_EQ(dumps[1]["scene"], 0);
  EXPECT_EQ(dumps[1]["state"]["Controller.Plats"], 0);
  EXPECT_EQ(dumps[1]["state"]["Controller.GoldAmmount"], 45);
  EXPECT_EQ(ReadAll(data + "/player.kys"), before);
  EXPECT_EQ(ReadAll(io.folder() + "/Five.best.json"), "{\"shotsLeft\":2,\"tier\":\"platinum\"}\n");
}

TEST(LevelCommandLine, BadCodesAndFilesEndWithOneLineAndAFailingExit) {
  const std::string code = ShareCodeOf(kLevel05);
  TempContent io;
  Json unknown = Json::parse(ReadAll(kLevel05));
  unknown["objects"][3]["template"] = "Dragon";
  io.writeJson("unknown.json", unknown);
  Json many = Json::parse(ReadAll(kLevel05));
  for (int i = 0; i < 100000; ++i) many["objects"].push_back({{"template", "TNT"}, {"name", "T" + std::to_string(i)}});
  io.write("many.json", many.dump());
  std::string random;
  uint32_t seed = 7;
  for (int i = 0; i < 600; ++i) {
    // The fixed seed gives the same text on each run. Unsigned arithmetic wraps at 2^32 and the
    // top six bits pick one of 64 characters: seed 7 becomes 1025555898, and shifted right by 26
    // that is 15, a "P".
    seed = seed * 1664525u + 1013904223u;
    random += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"[seed >> 26];
  }
  const std::vector<std::string> inputs = {"1" + random, random, code.substr(0, code.size() / 2),
                                           io.folder() + "/unknown.json", io.folder() + "/many.json"};
  for (const std::string& input : inputs) {
    for (const auto& mode : std::vector<std::vector<std::string>>{{"--level", input, "--headless"},
                                                                  {"--verify", "--level", input}}) {
      PlayResult r = Play(mode);
      EXPECT_NE(r.code, 0) << input.substr(0, 80);
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

}  // namespace
}  // namespace probe
