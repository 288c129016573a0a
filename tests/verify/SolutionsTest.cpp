// Every shipped solution (content/solutions/NN.txt, written by
// --verify --write-solutions) still wins its level at the tier it names, when
// the headless runner plays it from the level's start: a fast check that a
// change of the engine or of a level broke no level.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "support/PlayBinary.h"
#include "platform/Content.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const fs::path kContent = fs::path(TRICKSHOT_TEST_DIR) / ".." / "content";

std::vector<std::string> SolutionFiles() {
  std::vector<std::string> files;
  if (fs::is_directory(kContent / "solutions"))
    for (const auto& e : fs::directory_iterator(kContent / "solutions"))
      if (e.path().extension() == ".txt") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The best star any level holds in the dumped record, or "none".
std::string BestTier(const Json& state) {
  for (const char* tier : {"PlatStar", "GoldStar", "SilverStar", "BronzeStar"})
    for (const auto& has : state["Controller." + std::string(tier)])
      if (has.get<bool>()) return tier == std::string("PlatStar")     ? "platinum"
                                  : tier == std::string("GoldStar")   ? "gold"
                                  : tier == std::string("SilverStar") ? "silver"
                                                                      : "bronze";
  return "none";
}

bool WinScreenShows(const Json& dump) {
  for (const auto& o : dump["objects"])
    if (o["path"] == "Level/UI/WinScreen") return o["active"].get<bool>();
  return false;
}

class Solution : public ::testing::TestWithParam<std::string> {};

TEST_P(Solution, WinsItsLevelAtTheTierItNames) {
  const std::string script = probe::ReadAll((kContent / "solutions" / GetParam()).string());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(script, m, std::regex("^# scene (\\d+)\n# tier (\\w+)\n"))) << script;
  const std::string scene = m[1], tier = m[2];
  EXPECT_EQ(std::stoi(scene), std::stoi(GetParam())) << "the file is named after its scene";
  probe::PlayResult r = probe::Play({"--headless", "--scene", scene, "--script", "-"}, script + "dump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  Json dump = Json::parse(r.out, nullptr, false);
  ASSERT_TRUE(dump.is_object()) << r.out;
  EXPECT_EQ(dump["scene"], std::stoi(scene)) << "still in the level";
  EXPECT_TRUE(WinScreenShows(dump));
  EXPECT_EQ(BestTier(dump["state"]), tier);
}

INSTANTIATE_TEST_SUITE_P(Shipped, Solution, ::testing::ValuesIn(SolutionFiles()),
                         [](const auto& info) { return "Level" + info.param.substr(0, info.param.find('.')); });

// Each level with an enemy ships one.
TEST(Solutions, OneForEveryLevel) {
  std::string error;
  auto list = engine::ReadJsonFile((kContent / "scenes.json").string(), error);
  ASSERT_TRUE(list) << error;
  const auto& scenes = (*list)["scenes"];
  for (size_t i = 1; i < scenes.size(); ++i) {
    const std::string text = probe::ReadAll((kContent / scenes[i].get<std::string>()).string());
    if (text.find("\"template\": \"Enemy\"") == std::string::npos) continue;  // the space-world intro
    char name[32];
    std::snprintf(name, sizeof name, "%02zu.txt", i);
    EXPECT_TRUE(fs::exists(kContent / "solutions" / name)) << name;
  }
}

}  // namespace
