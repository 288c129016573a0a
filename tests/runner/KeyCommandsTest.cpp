// The runner's key commands, through the binary on the shipped content: the
// keys of a level (Esc pauses and resumes, R retries, the arrows aim) and of
// the menu (Esc goes back from a shop or the board to the last level page).
#include <gtest/gtest.h>

#include "support/PlayBinary.h"

namespace probe {
namespace {

using engine::Json;

std::vector<Json> RunKeys(int scene, const std::string& script) {
  PlayResult r = Play({"--headless", "--scene", std::to_string(scene), "--script", "-"}, script);
  EXPECT_EQ(r.code, 0) << r.err;
  return Dumps(r.out);
}

const char* kPauseScreen = "Level/UI/PauseMenu/PauseScreen";
// A level opens with its overview, which the first press only ends.
const char* kPastOverview = "frames 5\nkey Space\n";

TEST(KeyCommands, EscapePausesAndResumesAndRRetriesPausedOrNot) {
  auto d = RunKeys(1, std::string(kPastOverview) +
                   "key Escape\nframes 1\ndump\n"                    // paused
                   "key Escape\nframes 1\ndump\n"                    // resumed
                   "set AmmoCount.Ammo 1\nkey R\nframes 2\ndump\n"  // retried while playing
                   "key Escape\nset AmmoCount.Ammo 1\nkey R\nframes 2\ndump\n");  // and while paused
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0]["time"]["scale"], 0.0);
  EXPECT_TRUE(Active(d[0], kPauseScreen));
  EXPECT_EQ(d[1]["time"]["scale"], 1.0);
  EXPECT_FALSE(Active(d[1], kPauseScreen));
  const int fullAmmo = d[1]["state"]["AmmoCount.Ammo"].get<int>();
  ASSERT_GT(fullAmmo, 1);
  for (size_t i : {2u, 3u}) {
    EXPECT_EQ(d[i]["scene"], 1);
    EXPECT_EQ(d[i]["state"]["AmmoCount.Ammo"], fullAmmo) << "dump " << i << ": the level started again";
    EXPECT_EQ(d[i]["time"]["scale"], 1.0) << "dump " << i;
    EXPECT_FALSE(Active(d[i], kPauseScreen)) << "dump " << i;
  }
}

TEST(KeyCommands, AHeldArrowKeyMovesTheAimUntilLetGo) {
  auto d = RunKeys(1, std::string(kPastOverview) + "dump\nkeydown Right\nframes 20\ndump\nkeyup Right\nframes 20\ndump\n");
  ASSERT_EQ(d.size(), 3u);
  auto x = [&](size_t i) { return DumpedObject(d[i], "Level/Shooter/Aim")["position"][0].get<double>(); };
  EXPECT_GT(x(1), x(0));
  EXPECT_EQ(x(2), x(1));
}

TEST(KeyCommands, RollingFromOneArrowKeyToTheOtherKeepsTheAimGoing) {
  auto d = RunKeys(1, std::string(kPastOverview) +
                   "keydown Left\nframes 30\nkeydown Right\nframes 30\nkeyup Left\nframes 2\ndump\n"
                   "frames 20\ndump\nkeyup Right\nframes 2\ndump\nframes 20\ndump\n");
  ASSERT_EQ(d.size(), 4u);
  auto x = [&](size_t i) { return DumpedObject(d[i], "Level/Shooter/Aim")["position"][0].get<double>(); };
  EXPECT_GT(x(1), x(0)) << "Right is still held";
  EXPECT_EQ(x(3), x(2)) << "both let go";
}

// The menu on `screen`, then `open` (a runner line): dumps before and after Esc.
std::vector<Json> EscapeIn(int screen, const std::string& open) {
  return RunKeys(0, "frames 2\nset MenuMater.ActiveScreen " + std::to_string(screen) + "\nframes 2\n" + open +
                        "\nframes 2\ndump\nkey Escape\nframes 2\ndump\n");
}

// Level page 3, then each shop page and the board: Esc returns to page 3.
TEST(KeyCommands, EscapeInTheMenuGoesBackToTheLastLevelPage) {
  const std::pair<const char*, const char*> pages[] = {
      {"set MenuMater.ActiveScreen 1000", "Canvas/Store"},  {"set MenuMater.ActiveScreen 2000", "Canvas/Skins"},
      {"set MenuMater.ActiveScreen 2001", "Canvas/Skins2"}, {"set MenuMater.ActiveScreen 3000", "Canvas/Guns"},
      {"set MenuMater.ActiveScreen 3001", "Canvas/Guns2"},  {"set MenuMater.ActiveScreen 3002", "Canvas/Guns3"},
      {"click Canvas/Levels3/Tabs/Trophies", "Canvas/Achievements"}};
  for (const auto& [open, page] : pages) {
    auto d = EscapeIn(3, open);
    ASSERT_EQ(d.size(), 2u) << page;
    EXPECT_TRUE(Active(d[0], page)) << page;
    EXPECT_FALSE(Active(d[1], page)) << page;
    EXPECT_TRUE(Active(d[1], "Canvas/Levels3")) << page;
    EXPECT_EQ(d[1]["state"]["MenuMater.ActiveScreen"], 3) << page;
  }
}

// A popup over a shop page holds Esc back, as it holds back a tap on the
// page's back arrow; the page is not left with the popup over the next one.
TEST(KeyCommands, APopupOverAShopPageHoldsEscapeBack) {
  const std::pair<const char*, const char*> popups[] = {{"click Canvas/Store/FreeGold", "Canvas/RewardOffer"},
                                                        {"click Canvas/Settings", "Canvas/SettingsPanel"}};
  for (const auto& [open, popup] : popups) {
    auto d = EscapeIn(1000, open);
    ASSERT_EQ(d.size(), 2u) << popup;
    EXPECT_TRUE(Active(d[0], popup)) << popup;
    EXPECT_TRUE(Active(d[1], popup)) << popup;
    EXPECT_TRUE(Active(d[1], "Canvas/Store")) << popup;
    EXPECT_EQ(d[1]["state"]["MenuMater.ActiveScreen"], 1000) << popup;
  }
}

TEST(KeyCommands, AnUnknownKeyOrAMissingNameIsABadLine) {
  for (const char* line : {"key Nope", "keydown", "keyup Left Right"}) {
    PlayResult r = Play({"--headless", "--script", "-"}, std::string("frames 1\n") + line + "\n");
    EXPECT_EQ(r.code, 2) << line;
    EXPECT_NE(r.err.find("<stdin>:2: "), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace probe
