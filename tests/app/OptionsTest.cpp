// The command line: every option parses, --help lists every one, and a wrong
// command line gives a clear error and exit code 2.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/PlayBinary.h"
#include "app/Options.h"

namespace probe {
namespace {

// Checks the command line at two levels. The Options tests call app::ParseOptions in this process
// through Parse and read either the returned options or, when the optional is empty, the text left
// in error. The OptionsBinary tests start the program with Play and compare its exit code, stdout
// and stderr with exact text. Parse puts a program name in front because the parser skips argument
// zero: without it, the first option of each test would be lost.
std::optional<app::Options> Parse(std::vector<std::string> args, std::string& error) {
  args.insert(args.begin(), "trickshot");
  std::vector<char*> argv;
  // The loop takes references because argv points into the strings of args itself. Copies would
  // die with each turn, and args must not grow after this.
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// Every option the parser accepts, with a value where it takes one.
const std::vector<std::vector<std::string>>& EveryOption() {
  // Static, so the returned reference outlives the call. The option's name comes first in each
  // row, as the help test looks up option[0].
  static const std::vector<std::vector<std::string>> all = {
      {"--help"},           {"-h"},          {"--headless"},          {"--check"},
      {"--verify"},         {"--verify-one", "3"}, {"--scene", "2"},  {"--script", "run.txt"},
      {"--data-dir", "/tmp/d"}, {"--content", "/tmp/c"}, {"--window", "720x1280"}, {"--screenshot", "shot.png"},
      {"--frames", "5"},   {"--version"},   {"--fullscreen"},        {"--mute"},
      {"--record", "session.txt"}, {"--replay", "session.txt"}};
  return all;
}

// One command line carries all the options, so this also shows that --help and --version only set
// a flag: --fullscreen and the others after them are still parsed. The values differ from the
// defaults checked below, so an ignored option fails.
TEST(Options, EachOptionSetsItsField) {
  std::string error;
  auto o = Parse({"--headless", "--scene", "7", "--script", "run.txt", "--data-dir", "/tmp/d", "--content", "/tmp/c",
                  "--window", "720x1280", "--screenshot", "shot.png", "--frames", "12", "--check", "--verify",
                  "--verify-one", "4", "--help", "--version", "--fullscreen", "--mute", "--record", "rec.txt",
                  "--replay", "play.txt"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, 7);
  EXPECT_EQ(o->script, "run.txt");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->contentDir, "/tmp/c");
  EXPECT_EQ(o->windowWidth, 720);
  EXPECT_EQ(o->windowHeight, 1280);
  EXPECT_EQ(o->screenshot, "shot.png");
  EXPECT_EQ(o->frames, 12);
  EXPECT_TRUE(o->check);
  EXPECT_TRUE(o->verify);
  EXPECT_EQ(o->verifyOne, 4);
  EXPECT_TRUE(o->help);
  EXPECT_TRUE(o->version);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_TRUE(o->mute);
  EXPECT_EQ(o->record, "rec.txt");
  EXPECT_EQ(o->replay, "play.txt");

  auto defaults = Parse({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  // Scene 0 can be asked for, so "not given" is an empty optional here, while frames and verifyOne
  // use -1.
  EXPECT_FALSE(defaults->scene.has_value());
  EXPECT_EQ(defaults->script, "-");
  EXPECT_EQ(defaults->windowWidth, 540);
  EXPECT_EQ(defaults->windowHeight, 960);
  EXPECT_EQ(defaults->frames, -1);
  EXPECT_EQ(defaults->verifyOne, -1);
}

TEST(Options, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Numbers must be whole and in range: "3x" fails despite its leading digit, and 540x20000 fails
  // on its height alone.
  for (const Case& c : {Case{{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
                        Case{{"headless"}, "unknown option \"headless\""},
                        Case{{"--scene"}, "--scene needs a value"},
                        Case{{"--scene", "two"}, "--scene expects a build index, not \"two\""},
                        Case{{"--scene", "-1"}, "--scene expects a build index"},
                        Case{{"--scene", "3x"}, "--scene expects a build index"},
                        Case{{"--script"}, "--script needs a value"},
                        Case{{"--window", "big"}, "--window expects WIDTHxHEIGHT"},
                        Case{{"--window", "50x50"}, "at least 100x100"},
                        Case{{"--window", "540x20000"}, "at most 16384x16384"},
                        Case{{"--frames", "-2"}, "--frames expects a count"},
                        Case{{"--verify-one", "x"}, "--verify-one expects a build index"},
                        Case{{"--data-dir", ""}, "--data-dir expects a folder, not an empty name"},
                        Case{{"--record"}, "--record needs a value"},
                        Case{{"--replay"}, "--replay needs a value"}}) {
    // A fresh string for each case, so a message left by the one before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Options, HelpListsEveryOption) {
  const std::string help = app::OptionsHelp();
  for (const auto& option : EveryOption()) {
    std::string error;
    EXPECT_TRUE(Parse(option, error)) << option[0] << ": " << error;
    EXPECT_NE(help.find(option[0]), std::string::npos) << option[0] << " is not in --help";
  }
}

TEST(OptionsBinary, HelpPrintsTheOptionsAndExitsWithZero) {
  PlayResult r = Play({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, app::OptionsHelp());
  EXPECT_EQ(r.err, "");
}

TEST(OptionsBinary, VersionPrintsTheBuildsVersionAndExitsWithZero) {
  PlayResult r = Play({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "trickshot " TRICKSHOT_VERSION "\n");
  EXPECT_EQ(r.err, "");
  // Semantic: three numbers.
  int major = -1, minor = -1, patch = -1;
  char end = 0;
  // The trailing %c catches anything after the third number: "1.2.3" converts 3 items, "1.2.3-a"
  // converts 4 and "1.2" only 2.
  EXPECT_EQ(std::sscanf(TRICKSHOT_VERSION, "%d.%d.%d%c", &major, &minor, &patch, &end), 3) << TRICKSHOT_VERSION;
  EXPECT_GE(major, 1);
}

TEST(OptionsBinary, AMissingContentFolderIsNamed) {
  // The second path exists but is a file, and it must give the same message as a path that does
  // not exist.
  for (const std::string folder : {"/no/such/folder", TRICKSHOT_TEST_DIR "/app/OptionsTest.cpp"}) {
    // The last mode is not headless, so the content folder has to be reported before any complaint
    // about a missing display.
    for (const std::vector<std::string>& mode :
         {std::vector<std::string>{"--headless"}, {"--check"}, {"--verify", "--scene", "1"}, {"--frames", "1"}}) {
      std::vector<std::string> args = mode;
      args.insert(args.end(), {"--content", folder});
      PlayResult r = Play(args, "dump\n");
      // Exit code 1, not 2: the command line is well formed and the failure comes from what it
      // names.
      EXPECT_EQ(r.code, 1) << mode[0];
      EXPECT_EQ(r.err, "trickshot: content folder " + folder + " not found\n") << mode[0];
      EXPECT_EQ(r.out, "") << mode[0];
    }
  }
}

TEST(OptionsBinary, AWrongOptionExitsWithTwoAndAClearMessage) {
  PlayResult r = Play({"--fly"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "trickshot: unknown option \"--fly\" (see --help)\n");
  EXPECT_EQ(r.out, "");
  // --scene stands last so that no value follows it; the valid options before it must not start a
  // run.
  r = Play({"--data-dir", "/tmp", "--headless", "--scene"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "trickshot: --scene needs a value\n");
  // An empty folder name would fall back to the player's real save file.
  r = Play({"--data-dir", "", "--headless"}, "frames 1\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "trickshot: --data-dir expects a folder, not an empty name\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace probe
