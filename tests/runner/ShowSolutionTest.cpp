// "Show me" in the pause menu, through the real binary on the game's own
// content plus a fixture solution for level 1: the price, free after a game
// over, the button hidden without a solution, and no grading from watching.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/Engine.h"
#include "level/ShowSolution.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "runner/Runner.h"
#include "runner/SolutionReplay.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "support/GameLevelTest.h"
#include "support/PlayBinary.h"
#include "platform/Content.h"

namespace probe {
namespace {

namespace fs = std::filesystem;

const char* kPause = "click Level/UI/PauseMenu/PauseButton\nframes 1\n";
const char* kShowMe = "click Level/UI/PauseMenu/PauseScreen/ShowMe\n";
// Level 1 is won by one shot straight up, once the level's start has settled.
const char* kSolution = "frames 60\nclick Level/UI/Fire\nframes 300\n";

// The game's content with a solution for level 1 only.
struct ShowSolutionTest : ::testing::Test {
  TempContent content;
  TempContent data;
  void SetUp() override {
    fs::copy(TRICKSHOT_SOURCE_DIR "/content", content.folder(), fs::copy_options::recursive);
    fs::remove_all(content.folder() + "/solutions");
    content.write("solutions/01.txt", kSolution);
  }
  // Runs level N (1 by default) with the given script; returns its dumps.
  std::vector<engine::Json> run(const std::string& script, int scene = 1) {
    PlayResult r = Play({"--headless", "--scene", std::to_string(scene), "--content", content.folder(), "--data-dir",
                         data.folder(), "--script", "-"},
                        script);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<engine::Json> dumps;
    size_t at = 0;
    while ((at = r.out.find("{\n", at)) != std::string::npos) {
      size_t end = r.out.find("\n}\n", at);
      dumps.push_back(engine::Json::parse(r.out.substr(at, end + 2 - at)));
      at = end;
    }
    return dumps;
  }
  static engine::Json Field(const engine::Json& dump, const std::string& name) { return dump["state"][name]; }
  static bool Active(const engine::Json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return o["active"];
    ADD_FAILURE() << "no object " << path;
    return false;
  }
};

TEST_F(ShowSolutionTest, CostsFiftyGoldPlaysTheSolutionAndGradesNothing) {
  auto dumps = run(std::string("frames 5\nset Controller.GoldAmmount 120\nsave\n") + kPause + kShowMe +
                   "frames 340\ndump\nframes 200\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  // Mid-replay: the level restarted and the shot played itself to a win.
  EXPECT_EQ(Field(dumps[0], "Controller.Plats"), 1);
  EXPECT_EQ(Field(dumps[0], "KillEnemy.IsAlive"), false);
  // Then the level again from its start, the price paid and nothing won.
  const engine::Json& after = dumps[1];
  EXPECT_EQ(after["scene"], 1);
  EXPECT_EQ(Field(after, "Controller.GoldAmmount"), 70);
  for (const char* f : {"Controller.Plats", "Controller.Golds", "Controller.Silvers", "Controller.Bronzes",
                        "Controller.Weirds", "Controller.HorseShoes"})
    EXPECT_EQ(Field(after, f), 0) << f;
  EXPECT_EQ(Field(after, "Controller.PlatStar")[1], false);
  EXPECT_EQ(Field(after, "KillEnemy.IsAlive"), true);
  EXPECT_EQ(Field(after, "AmmoCount.Ammo"), 3);
  EXPECT_FALSE(Active(after, "Level/UI/PauseMenu/PauseScreen"));
  EXPECT_EQ(after["time"]["scale"], 1.0);
  // The save file agrees: read by a fresh run.
  auto next = run("frames 1\ndump\n");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(Field(next[0], "Controller.GoldAmmount"), 70);
  EXPECT_EQ(Field(next[0], "Controller.Plats"), 0);
  EXPECT_EQ(Field(next[0], "Controller.PlatStar")[1], false);
}

TEST_F(ShowSolutionTest, WithoutTheGoldNothingPlays) {
  auto dumps = run(std::string("frames 5\nset Controller.GoldAmmount 49\n") + kPause + kShowMe + "frames 340\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(Field(dumps[0], "Controller.GoldAmmount"), 49);
  EXPECT_EQ(Field(dumps[0], "Controller.Plats"), 0);
  EXPECT_EQ(dumps[0]["time"]["scale"], 0.0);  // still paused
  EXPECT_TRUE(Active(dumps[0], "Level/UI/PauseMenu/PauseScreen"));
}

TEST_F(ShowSolutionTest, FreeAfterAGameOverInThatLevel) {
  // The last shot aimed far to the left misses: game over.
  const std::string gameOver =
      "frames 60\nset AmmoCount.Ammo 1\npress Level/UI/Left\nframes 200\nrelease Level/UI/Left\n"
      "click Level/UI/Fire\nframes 600\n";
  auto dumps = run(gameOver + "dump\nclick Level/UI/GameOverScreen/Retry\nframes 5\n" + kPause + kShowMe +
                   "frames 340\ndump\nframes 200\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(Active(dumps[0], "Level/UI/GameOverScreen"));
  EXPECT_EQ(Field(dumps[0], "ShowSolution.FreeIn"), 1);
  EXPECT_EQ(Field(dumps[1], "Controller.Plats"), 1);  // it played, at no cost
  EXPECT_EQ(Field(dumps[2], "Controller.GoldAmmount"), 0);
  EXPECT_EQ(Field(dumps[2], "Controller.Plats"), 0);
  // A game over elsewhere does not make this level's solution free.
  auto elsewhere = run("frames 5\nset ShowSolution.FreeIn 2\nset Controller.GoldAmmount 10\n" + std::string(kPause) +
                       kShowMe + "frames 340\ndump\n");
  ASSERT_EQ(elsewhere.size(), 1u);
  EXPECT_EQ(Field(elsewhere[0], "Controller.Plats"), 0);
  EXPECT_EQ(elsewhere[0]["time"]["scale"], 0.0);
}

TEST_F(ShowSolutionTest, TheButtonHidesWithoutASolution) {
  auto withSolution = run(std::string("frames 5\n") + kPause + "dump\n", 1);
  auto without = run(std::string("frames 5\n") + kPause + "dump\n", 2);
  ASSERT_EQ(withSolution.size(), 1u);
  ASSERT_EQ(without.size(), 1u);
  EXPECT_TRUE(Active(withSolution[0], "Level/UI/PauseMenu/PauseScreen/ShowMe"));
  EXPECT_FALSE(Active(without[0], "Level/UI/PauseMenu/PauseScreen/ShowMe"));
  EXPECT_TRUE(Active(without[0], "Level/UI/PauseMenu/PauseScreen/Menu"));
}

// With another gun selected the level is solved for that gun, and that
// solution plays with it; afterwards the player's gun and the price paid.
TEST_F(ShowSolutionTest, PlaysASolutionFoundForThePlayersGun) {
  auto dumps = run(std::string("frames 5\nset Controller.GoldAmmount 120\nset Controller.ActiveGun 2\nsave\n") + kPause +
                   kShowMe + "frames 340\ndump\nframes 400\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Field(dumps[0], "Controller.ActiveGun"), 2);
  EXPECT_EQ(Field(dumps[0], "KillEnemy.IsAlive"), false);
  EXPECT_EQ(Field(dumps[0], "Controller.Plats"), 1);  // the replay's own win
  for (const auto& line : dumps[0]["log"]) EXPECT_EQ(line.get<std::string>().find("with the pistol"), std::string::npos);
  EXPECT_EQ(Field(dumps[1], "Controller.ActiveGun"), 2);
  EXPECT_EQ(Field(dumps[1], "Controller.GoldAmmount"), 70);
  EXPECT_EQ(Field(dumps[1], "Controller.Plats"), 0);
  EXPECT_EQ(Field(dumps[1], "KillEnemy.IsAlive"), true);
}

// In the game itself: the replay's gold is the replay's, gone with it, so its
// win screen tells of none.
class ShowSolutionWin : public testsupport::GameLevelTest {};

TEST_F(ShowSolutionWin, ItsWinScreenShowsNoGold) {
  engine::Engine e(GameContent());
  std::ostringstream out;
  runner::Runner runner(e, out);
  runner::SolutionReplay replay(e, runner);
  Open(e, 2);  // its solution breaks a crate
  game::Controller::GoldAmmount = 100;
  std::string why;
  for (const char* line : {"click Level/UI/PauseMenu/PauseButton", "click Level/UI/PauseMenu/PauseScreen/ShowMe"}) {
    ASSERT_TRUE(runner.runLine(line, why)) << line << ": " << why;
    e.runFrame();
  }
  engine::Object* screen = e.find("Level/UI/WinScreen");
  for (int i = 0; i < 1200 && !(screen && screen->active()); ++i) {
    e.runFrame();
    screen = e.find("Level/UI/WinScreen");
  }
  ASSERT_TRUE(screen && screen->active());
  e.runFrame();  // the screen's summary starts
  ASSERT_TRUE(replay.playing());
  EXPECT_GT(game::Controller::GoldAmmount, 0) << "the replay's crate paid its game";
  EXPECT_EQ(e.find("Level/UI/WinScreen/Gold")->component<engine::Text>()->text, "");
}

// Show me for another gun in the game itself, the game's binary searching
// as it does for a player: level 1 with the shotgun selected.
class ShowMeForAGun : public testsupport::GameLevelTest {
 protected:
  // After the level has read the record: 120 gold, the shotgun selected.
  static void Ask(engine::Engine& e, runner::Runner& runner) {
    game::Controller::GoldAmmount = 120;
    game::Controller::ActiveGun = 2;
    std::string why;
    for (const char* line : {"click Level/UI/PauseMenu/PauseButton", "click Level/UI/PauseMenu/PauseScreen/ShowMe"}) {
      ASSERT_TRUE(runner.runLine(line, why)) << line << ": " << why;
      e.runFrame();
    }
  }
};

// Leaving the level while the search goes on drops it, and gives the price
// back: the menu it leaves for reads the save, which has it too.
TEST_F(ShowMeForAGun, LeavingWhileItSearchesGivesThePriceBack) {
  auto options = GameContent();
  options.headless = false;  // nothing waits for the search: it goes on across frames
  engine::Engine e(options);
  game::Autosave::Install(e, /*waitEveryFrame=*/true, engine::BackgroundWriter::Make());
  std::ostringstream out;
  runner::Runner runner(e, out);
  runner::SolutionReplay replay(e, runner);
  replay.configureSolver(TRICKSHOT_BINARY, 0);
  Open(e, 1);
  Ask(e, runner);
  ASSERT_TRUE(replay.solving());
  EXPECT_EQ(game::Controller::GoldAmmount, 70) << "paid on asking";
  ASSERT_TRUE(e.loadSceneNow(0));  // back to the menu
  e.runFrame();
  EXPECT_FALSE(replay.solving());
  EXPECT_FALSE(replay.playing());
  EXPECT_FALSE(game::ShowSolution::Solving);
  EXPECT_EQ(game::Controller::GoldAmmount, 120);
  e.runFrame();
  ASSERT_TRUE(e.loadSceneNow(0));
  e.runFrame();
  EXPECT_EQ(game::Controller::GoldAmmount, 120) << "as the save holds it";
  EXPECT_EQ(game::Controller::ActiveGun, 2);
}

// With no win found for the gun (here a win search of one trial, which the
// verifier's first aim does not win), the shipped solution plays with the
// pistol, the banner says so, and the price is spent on it.
TEST_F(ShowMeForAGun, NoWinForTheGunShowsTheShippedSolutionWithThePistol) {
  engine::Engine e(GameContent());
  std::ostringstream out;
  runner::Runner runner(e, out);
  runner::SolutionReplay replay(e, runner);
  replay.configureSolver(TRICKSHOT_BINARY, 1);
  Open(e, 1);
  const size_t logged = engine::Log::Lines().size();
  Ask(e, runner);
  ASSERT_TRUE(replay.playing());
  EXPECT_EQ(replay.missedGun(), 2);
  EXPECT_EQ(replay.shownGun(), 1);
  EXPECT_EQ(game::Controller::ActiveGun, 1) << "the replay plays the pistol";
  EXPECT_NE(replay.caption().find("SHOWN WITH THE PISTOL"), std::string::npos) << replay.caption();
  bool said = false;
  for (size_t i = logged; i < engine::Log::Lines().size(); ++i)
    said |= engine::Log::Lines()[i].find("shown with the pistol") != std::string::npos;
  EXPECT_TRUE(said) << "the log says why the pistol shows it";
  for (int i = 0; i < 900 && replay.playing(); ++i) e.runFrame();
  EXPECT_FALSE(replay.playing());
  EXPECT_EQ(game::Controller::ActiveGun, 2) << "the player's gun again";
  EXPECT_EQ(game::Controller::GoldAmmount, 70);
  EXPECT_EQ(game::Controller::Plats, 0);
}

}  // namespace
}  // namespace probe
