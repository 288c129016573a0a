#include "verify/Verifier.h"

#include <gtest/gtest.h>

#include "verify/ShotSearch.h"

#include <filesystem>

#include "../platform/Probes.h"
#include "support/PlayBinary.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A level on the game's own templates: the enemy straight above the gun, a
// crate (which releases the weird thing) off to the left and a gem post off
// to the right, leading to `secret`; `boxed` walls the crate and the post in.
Json Level(int secret, bool boxed) {
  Json objects = Json::array({
      {{"template", "LevelKit"},
       {"name", "Level"},
       {"set",
        {{"UI/AmmoHud:AmmoCount.AmmoLevel", 3},
         {"Camera Target:CameraFollow.EnemyPosition", "Enemy"},
         {"UI/WinScreen/Next:LoadLevel.LevelID", 1}}}},
      {{"name", "Master"},
       {"components",
        Json::array({{{"type", "LevelMaster2"},
                      {"LevelNumber", 1},
                      {"Crates", 1},
                      {"Weird", "Weird Thing"},
                      {"PlatRequirement", 2},
                      {"GoldReqRequirement", 1},
                      {"SilverRequirement", 1},
                      {"BronzeRequirement", 0}}})}},
      {{"template", "Enemy"}, {"name", "Enemy"}, {"position", {0, 6}}},
      {{"template", "WoodenCrate"}, {"name", "Crate"}, {"position", {-2.5, 3}}},
      {{"template", "WeirdThing"}, {"name", "Weird Thing"}, {"position", {-2.5, 5}}},
      {{"template", "GemPost"},
       {"name", "Gem Post"},
       {"position", {3, 3}},
       {"set", {{"GemPost.Level", secret}, {"GemPost.Gem", 4}}}},
  });
  if (boxed) {
    const double walls[][4] = {{-0.7, 0, 0.4, 3.4}, {0.7, 0, 0.4, 3.4}, {0, 1.9, 1.8, 0.4}, {0, -1.9, 1.8, 0.4}};
    for (double x : {-2.5, 3.0})
      for (const auto& w : walls)
        objects.push_back({{"template", "Platform"},
                           {"name", "Wall"},
                           {"position", {x + w[0], 3 + w[1]}},
                           {"scale", {w[2], w[3]}}});
  }
  return {{"objects", objects}};
}

// The game's templates, sprites, sounds and physics layers in a content folder of the test's own.
void UseGameAssets(const probe::TempContent& content) {
  const fs::path game = fs::path(TRICKSHOT_TEST_DIR) / ".." / "content";
  for (const char* part : {"templates", "sprites", "sounds"})
    fs::create_directory_symlink(fs::canonical(game / part), fs::path(content.folder()) / part);
  fs::create_symlink(fs::canonical(game / "physics.json"), fs::path(content.folder()) / "physics.json");
}

// Scenes of the test's own: 1 has an open gem post leading to 2, 2 a walled-in one leading to 1.
struct VerifierFixture : ::testing::Test {
  probe::TempContent content;
  void SetUp() override {
    UseGameAssets(content);
    content.writeJson("scenes.json", {{"scenes", {"scenes/Open.json", "scenes/Open.json", "scenes/Boxed.json"}}});
    content.writeJson("scenes/Open.json", Level(2, false));
    content.writeJson("scenes/Boxed.json", Level(1, true));
  }
};

// Both levels are won with one shot straight up; only the open one lets a
// player clear the crate first or break the gem post. A weird thing out of
// reach is reported; a secret level out of reach fails the level.
TEST_F(VerifierFixture, ProvesTheWinTheWeirdThingAndTheWayThroughTheGemPost) {
  struct Case {
    int scene, secret;
    bool reachable;
  };
  for (const Case& c : {Case{1, 2, true}, Case{2, 1, false}}) {
    SCOPED_TRACE(c.scene);
    verify::VerifyResult r = verify::VerifyScene(content.folder(), c.scene, {.trials = 160});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.winnable);
    EXPECT_EQ(r.shotsUsed, 1);
    EXPECT_TRUE(r.hasWeird);
    EXPECT_EQ(r.weirdReachable, c.reachable);
    ASSERT_EQ(r.secrets.size(), 1u);
    EXPECT_EQ(r.secrets[0].scene, c.secret);
    EXPECT_EQ(r.secrets[0].reachable, c.reachable);
    EXPECT_EQ(r.passed(), c.reachable);
  }
}

// One shot, and a wide enemy behind a band that ends every bullet but for a
// gap, by default from x 0.6 to 3 (the enemy centred at `enemyX`): only aims between about 0.35 and 1.2 can
// win. Of the 41 aims from wall to wall (-4.3 to 4.3, 0.215 apart) that is
// the four from 0.43 to 1.07; the gap's edges fall midway between aims.
// `speed` is the aim point's slide speed.
Json BandLevel(double speed, double gapFrom = 0.6, double gapTo = 3.0, double enemyX = 1.75) {
  auto band = [](double from, double to) {
    return Json{{"name", "Band"},
                {"position", {(from + to) / 2, 2.5}},
                {"components", Json::array({{{"type", "BoxCollider"}, {"size", {to - from, 0.4}}, {"isTrigger", true}},
                                            {{"type", "BulletDestroy"}}})}};
  };
  return {{"objects", Json::array({
                          {{"template", "LevelKit"},
                           {"name", "Level"},
                           {"set",
                            {{"UI/AmmoHud:AmmoCount.AmmoLevel", 1},
                             {"Rules:MoveAim.MoveSpeed", speed},
                             {"Camera Target:CameraFollow.EnemyPosition", "Enemy"},
                             {"UI/WinScreen/Next:LoadLevel.LevelID", 1}}}},
                          {{"name", "Master"},
                           {"components", Json::array({{{"type", "LevelMaster2"},
                                                        {"LevelNumber", 1},
                                                        {"PlatRequirement", 0},
                                                        {"GoldReqRequirement", 0},
                                                        {"SilverRequirement", 0},
                                                        {"BronzeRequirement", 0}}})}},
                          {{"template", "Enemy"}, {"name", "Enemy"}, {"position", {enemyX, 4.5}}, {"scale", {4, 1}}},
                          band(-4.5, gapFrom),
                          band(gapTo, 4.5),
                      })}};
}

// The share counts the aims of the grid that win with the first shot, each
// slid to with the level's own arrows, however fast they slide it.
TEST(AimShare, CountsTheFirstShotAimsOfTheGridThatWin) {
  for (double speed : {3.0, 1.5}) {
    SCOPED_TRACE(speed);
    probe::TempContent content;
    UseGameAssets(content);
    content.writeJson("scenes.json", {{"scenes", {"scenes/Band.json", "scenes/Band.json"}}});
    content.writeJson("scenes/Band.json", BandLevel(speed));
    verify::VerifyResult r = verify::VerifyScene(content.folder(), 1, {.trials = 0});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.aimCount, 41);
    EXPECT_EQ(r.aimWins, 4);
    EXPECT_EQ(r.aimShare(), 10);
  }
}

// The table shows the share in its aims column, and the curve line its median.
TEST(AimShare, IsAColumnOfTheTable) {
  probe::TempContent content;
  UseGameAssets(content);
  content.writeJson("scenes.json", {{"scenes", {"scenes/Band.json", "scenes/Band.json"}}});
  content.writeJson("scenes/Band.json", BandLevel(3.0));
  probe::PlayResult r = probe::Play({"--verify", "--content", content.folder()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(" aims "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("platinum  10% "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("median by page: 1-5 10%"), std::string::npos) << r.out;
}

// A gap from x 0.35 to 0.85 lets through only the aims near 0.32, halfway
// between two of the 41: a search on that grid misses it unless it also
// tries halfway around its best aims, the shots that end nearest the enemy.
TEST(ShotSearch, TriesHalfwayAroundItsNearMisses) {
  probe::TempContent content;
  UseGameAssets(content);
  content.writeJson("scenes.json", {{"scenes", {"scenes/Band.json", "scenes/Band.json"}}});
  content.writeJson("scenes/Band.json", BandLevel(3.0, 0.35, 0.85, 0.9));
  verify::LevelPlayer player(content.folder(), 1);
  const verify::Survey survey = player.survey();
  const std::vector<double> aims = verify::AimGrid(survey.aimMin, survey.aimMax, 41);
  for (int refine : {0, verify::SearchBudget{}.nearMisses}) {
    SCOPED_TRACE(refine);
    verify::ShotSearch search(player, {}, 200, aims, false, refine);
    auto win = search.run([](const verify::Outcome& o) { return o.won; },
                          [](const verify::Outcome& a, const verify::Outcome& b) { return a.shots < b.shots; },
                          [](const verify::Outcome&) { return true; }, [](const verify::Outcome&) {});
    ASSERT_EQ(win.has_value(), refine > 0);
    if (!win) continue;
    ASSERT_EQ(win->shots.size(), 1u);
    EXPECT_NEAR(win->shots[0].aim, (aims[21] + aims[22]) / 2, 1e-9);
  }
}

TEST(AimGrid, SpansTheWholeRangeEvenly) {
  EXPECT_EQ(verify::AimGrid(-4, 4, 5), (std::vector<double>{-4, -2, 0, 2, 4}));
  // Every aim of the share's grid is one of the search's finer grid.
  auto coarse = verify::AimGrid(-4.295, 4.295, 41), fine = verify::AimGrid(-4.295, 4.295, 81);
  for (size_t i = 0; i < coarse.size(); ++i) EXPECT_EQ(coarse[i], fine[2 * i]);
}

// Each level is verified in a child process that hands its result back as JSON.
TEST(VerifyResult, AnUnreachableSecretSurvivesTheTripBetweenProcesses) {
  verify::VerifyResult sent;
  sent.scene = 7;
  sent.winnable = true;
  sent.shotsUsed = 2;
  sent.bestTier = "gold";
  sent.solution = {{-0.45, 40}, {3.1, 0}};
  sent.aimWins = 5;
  sent.aimCount = 41;
  sent.secrets = {{45, true, 1}, {46, false, 0}};
  verify::VerifyResult got = verify::VerifyResult::FromJson(Json::parse(sent.toJson().dump()));
  EXPECT_EQ(got.toJson(), sent.toJson());
  EXPECT_FALSE(got.passed());
  got.secrets[1].reachable = true;
  EXPECT_TRUE(got.passed());
}

}  // namespace
