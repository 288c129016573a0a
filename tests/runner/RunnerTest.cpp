// The headless runner: every command, how a bad line stops a run, the dump,
// and the same output for the same script; in process and through the binary.
#include <gtest/gtest.h>

#include <sstream>

#include "../platform/Probes.h"
#include "support/PlayBinary.h"
#include "runner/Runner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Json;

// Makes one entry for a button's event list. An empty target leaves the key out, which gives a
// class-wide call such as ProbeOps.Bump; a null arg leaves "arg" out, so an operation without an
// argument is not handed one.
Json Binding(const std::string& call, Json arg = nullptr, const std::string& target = "Canvas/Fire") {
  Json b = {{"call", call}};
  if (!target.empty()) b["target"] = target;
  if (!arg.is_null()) b["arg"] = arg;
  return b;
}

// Takes the button by value so the type can be added to the caller's fields. The components form a
// list, since WriteRunnerContent appends a second one to Fire.
Json ButtonAt(const std::string& name, Json button) {
  button["type"] = "Button";
  return {{"name", name}, {"components", {button}}};
}

// Scene 0: a canvas of buttons bound to ProbeOps; scene 1: one object.
void WriteRunnerContent(const TempContent& c) {
  // The order here sets the build indexes, Buttons 0 and Other 1, which SetUp, RunScript and the
  // `load` lines rely on.
  c.writeJson("scenes.json", Json{{"scenes", {"scenes/Buttons.json", "scenes/Other.json"}}});
  // The three events change Hits by different routes: a click adds 1 on the object, a press adds 1
  // class-wide and a release adds 10, so the running total shows which one ran.
  Json fire = ButtonAt("Fire", {{"onClick", {Binding("ProbeOps.Hit")}},
                                {"onPress", {Binding("ProbeOps.Bump", nullptr, "")}},
                                {"onRelease", {Binding("ProbeOps.Add", 10)}}});
  // The bindings aim at Canvas/Fire by default, so the component they call has to sit on the
  // button itself.
  fire["components"].push_back({{"type", "ProbeOps"}});
  // Locked and Hidden also call Fire's ProbeOps: a click that wrongly got through would show in
  // the same Hits count.
  Json locked = ButtonAt("Locked", {{"interactable", false}, {"onClick", {Binding("ProbeOps.Hit")}}});
  Json hidden = ButtonAt("Hidden", {{"onClick", {Binding("ProbeOps.Hit")}}});
  hidden["active"] = false;
  // The position's numbers are exact in binary, so the dump test can compare them with ==. Dice
  // draws on every frame, which gives the repeatability test something random to compare.
  c.writeJson("scenes/Buttons.json",
              Scene({{{"name", "Canvas"}, {"children", {fire, locked, hidden}}},
                     {{"name", "Dice"}, {"tag", "Die"}, {"position", {1.5, -2, 0.25}},
                      {"components", {{{"type", "ProbeOps"}, {"drawEveryFrame", true}}}}}}));
  c.writeJson("scenes/Other.json", Scene({{{"name", "Elsewhere"}}}));
}

class RunnerTest : public ::testing::Test {
 protected:
  // Each test gets its own content folder, engine and runner, with scene 0 already loaded. A fatal
  // failure in here keeps the test body from running.
  void SetUp() override {
    WriteRunnerContent(content);
    e = std::make_unique<Engine>(engine::EngineOptions{.contentFolder = content.folder()});
    ASSERT_TRUE(e->loadSceneNow(0));
    runner = std::make_unique<runner::Runner>(*e, out);
    // Hits is static and outlives the engine, so without this a test would start from the count
    // the one before it left.
    ProbeOps::Hits = 0;
  }

  // Runs lines that must all succeed.
  void Run(const std::string& script) {
    // Goes through run(), so splitting into lines and skipping comments are exercised too. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    std::istringstream in(script);
    std::ostringstream err;
    ASSERT_EQ(runner->run(in, "script.txt", err), 0) << err.str();
  }
  // One line that must fail; returns the reason.
  std::string Refused(const std::string& line) {
    // Calls runLine directly, so the reason comes back bare, without the script name and line
    // number that run() puts before it.
    std::string why;
    EXPECT_FALSE(runner->runLine(line, why)) << line;
    EXPECT_FALSE(why.empty()) << line;
    return why;
  }

  // Members are destroyed in reverse order: the runner goes first, while the engine and the stream
  // it was given still exist, and the content folder goes last.
  TempContent content;
  std::unique_ptr<Engine> e;
  std::ostringstream out;
  std::unique_ptr<runner::Runner> runner;
};

TEST_F(RunnerTest, FramesAndSecondsAdvanceTheHeadlessClock) {
  // Zero frames is a valid line that advances nothing, so the count stays at 3.
  Run("frames 3\nframes 0\n");
  EXPECT_EQ(e->frameCount(), 3u);
  Run("seconds 1\n");
  // At the default 60 frames a second, one second is 60 frames: 3 + 60 = 63.
  EXPECT_EQ(e->frameCount(), 63u);
  // At 30 frames a second, 2 seconds are 60 frames and half a second is 15, giving 138 in all,
  // even though a time scale of 0 stops game time.
  e->time().targetFrameRate = 30;
  e->time().timeScale = 0;  // seconds are real seconds
  Run("seconds 2\nseconds 0.5\n");
  EXPECT_EQ(e->frameCount(), 63u + 60u + 15u);
  // "nan" and "inf" are texts that C's number parsing accepts, so they need a refusal of their
  // own; neither gives a count of frames.
  for (const char* bad : {"frames", "frames -1", "frames 2.5", "frames x", "frames 1 2", "seconds", "seconds -1",
                          "seconds x", "seconds nan", "seconds inf"})
    Refused(bad);
  // Still 63 + 60 + 15: no refused line ran a frame before it failed.
  EXPECT_EQ(e->frameCount(), 138u);
}

TEST_F(RunnerTest, LoadSwitchesSceneByBuildIndex) {
  Run("load 1\n");
  EXPECT_EQ(e->activeSceneIndex(), 1);
  EXPECT_NE(e->find("Elsewhere"), nullptr);
  EXPECT_EQ(e->find("Canvas"), nullptr);
  // Index 2 is well formed but past the two scenes listed, so it fails at loading and not at
  // reading the line.
  EXPECT_NE(Refused("load 2").find("did not load"), std::string::npos);
  EXPECT_EQ(e->activeSceneIndex(), 1);  // a failed load keeps the scene
  // The last number does not fit in 32 bits; it has to be refused, not wrapped round to some other
  // index.
  for (const char* bad : {"load", "load -1", "load x", "load 1 2", "load 99999999999"}) Refused(bad);
  Run("load 0\n");
  EXPECT_NE(e->find("Canvas/Fire"), nullptr);
}

TEST_F(RunnerTest, ClickPressAndReleaseRunTheButtonsBindings) {
  Run("click Canvas/Fire\n");
  EXPECT_EQ(ProbeOps::Hits, 1);
  // ownHits belongs to the one component, so this shows that the click reached Fire's own ProbeOps
  // and not just the class-wide counter.
  EXPECT_EQ(e->find("Canvas/Fire")->component<ProbeOps>()->ownHits, 1);
  Run("press Canvas/Fire\n");
  EXPECT_EQ(ProbeOps::Hits, 2);
  Run("release Canvas/Fire\n");
  // The release adds its bound argument: 2 + 10 = 12.
  EXPECT_EQ(ProbeOps::Hits, 12);
  EXPECT_EQ(ProbeOps::LastArg, 10);
  Run("click \"Canvas/Fire\"\n");  // a quoted path is the same path
  EXPECT_EQ(ProbeOps::Hits, 13);
}

TEST_F(RunnerTest, ClickDoesNothingWhileAButtonIsNotInteractableOrNotActive) {
  // Run demands success, so these lines count as good ones even though the locked button ignores
  // them.
  Run("click Canvas/Locked\npress Canvas/Locked\nrelease Canvas/Locked\n");
  EXPECT_EQ(ProbeOps::Hits, 0);
  // Only the parent is switched off; Fire's own flag is untouched, yet it counts as inactive
  // through Canvas.
  e->find("Canvas")->setActive(false);
  Run("click Canvas/Fire\n");
  EXPECT_EQ(ProbeOps::Hits, 0);
  e->find("Canvas")->setActive(true);
  // Once unlocked, Locked's click lands on Fire's ProbeOps as well, so the two clicks below make
  // 2.
  e->find("Canvas/Locked")->component<engine::Button>()->interactable = true;
  Run("click Canvas/Locked\nclick Canvas/Fire\n");
  EXPECT_EQ(ProbeOps::Hits, 2);
  // Paths that are not buttons are bad lines, not silent no-ops.
  EXPECT_NE(Refused("click Canvas/Nope").find("no object at Canvas/Nope"), std::string::npos);
  // Canvas exists, so the path is found and the line fails on the missing Button, with a different
  // reason from an unknown path.
  EXPECT_NE(Refused("click Canvas").find("has no Button"), std::string::npos);
  Run("click Canvas/Hidden\n");  // found by its path, but switched off
  EXPECT_EQ(ProbeOps::Hits, 2);
}

TEST_F(RunnerTest, CallRunsAnObjectsOperationOrAClassWideOne) {
  // An operation name with a path before it runs on that object; a name alone runs class-wide.
  // Hit, Add 5 and Bump make 1 + 5 + 1 = 7.
  Run("call Canvas/Fire ProbeOps.Hit\ncall Canvas/Fire ProbeOps.Add 5\ncall ProbeOps.Bump\ncall ProbeOps.Say hello\n");
  EXPECT_EQ(ProbeOps::Hits, 7);
  EXPECT_EQ(ProbeOps::LastArg, 5);
  EXPECT_EQ(ProbeOps::Word, "hello");
  Run("call ProbeOps.Say \"two words\"\n");
  EXPECT_EQ(ProbeOps::Word, "two words");
  // A quoted empty word is an argument that is there but empty, unlike the bare `call
  // ProbeOps.Say` refused below.
  Run("call ProbeOps.Say \"\"\n");
  EXPECT_EQ(ProbeOps::Word, "");
  struct Bad {
    const char* line;
    const char* says;
  };
  // Each row pairs a line with a piece of the reason it must give, so a line refused by the wrong
  // check fails the test too.
  for (const Bad& b : {Bad{"call", "expected call"}, Bad{"call Canvas/Fire", "expected call"},
                       Bad{"call Canvas/Nope ProbeOps.Hit", "no object at Canvas/Nope"},
                       Bad{"call Canvas ProbeOps.Hit", "has no component ProbeOps"},
                       Bad{"call Canvas/Fire ProbeOps.Nope", "no operation Nope"},
                       Bad{"call Canvas/Fire ProbeOps.Hit 3", "takes no argument"},
                       Bad{"call Canvas/Fire ProbeOps.Add", "needs an argument"},
                       Bad{"call Canvas/Fire ProbeOps.Add lots", "whole number"},
                       Bad{"call ProbeOps.Bump 1", "takes no argument"}, Bad{"call ProbeOps.Say", "needs an argument"},
                       Bad{"call ProbeOps.Say a b", "too many words"}, Bad{"call Nope.Bump", "expected call"}}) {
    std::string why = Refused(b.line);
    EXPECT_NE(why.find(b.says), std::string::npos) << b.line << ": " << why;
  }
  // Still the 7 from the good calls: a refused call must not run its operation first.
  EXPECT_EQ(ProbeOps::Hits, 7);
}

TEST_F(RunnerTest, SetWritesAClassWideFieldOrOneElementOfIt) {
  Run("set ProbeOps.Hits 7\nset ProbeOps.Ratio 0.25\nset ProbeOps.Word \"two words\"\n"
      "set ProbeOps.Flags[1] true\nset ProbeOps.Numbers[2] 9\n");
  EXPECT_EQ(ProbeOps::Hits, 7);
  EXPECT_FLOAT_EQ(ProbeOps::Ratio, 0.25f);
  EXPECT_EQ(ProbeOps::Word, "two words");
  EXPECT_EQ(ProbeOps::Flags, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(ProbeOps::Numbers, (std::vector<int>{0, 0, 9}));  // grows to reach the index
  // Writing index 5 of a list of three makes it six long.
  Run("set ProbeOps.Flags[5] true\n");
  EXPECT_EQ(ProbeOps::Flags.size(), 6u);
  // A whole list is given as JSON and replaces the old one, here shrinking it from six to two. It
  // is written without a space, since a space would split it into two words and `set` takes one
  // value.
  Run("set ProbeOps.Flags [true,false]\nset ProbeOps.Word plain\n");
  EXPECT_EQ(ProbeOps::Flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(ProbeOps::Word, "plain");
  struct Bad {
    const char* line;
    const char* says;
  };
  // The rows cover the value's type, the index's form and range, the field's name and the number
  // of words. Lists grow on demand, so the refusal of index 2000000 is what bounds their size.
  for (const Bad& b : {Bad{"set ProbeOps.Hits x", "whole number"}, Bad{"set ProbeOps.Hits 1.5", "whole number"},
                       Bad{"set ProbeOps.Hits[1] 3", "not an array"}, Bad{"set ProbeOps.Flags[-1] true", "bad index"},
                       Bad{"set ProbeOps.Flags[x] true", "bad index"}, Bad{"set ProbeOps.Flags[1 true", "bad index"},
                       Bad{"set ProbeOps.Flags[1] 3", "true or false"},
                       Bad{"set ProbeOps.Flags[2000000] true", "out of range"},
                       Bad{"set ProbeOps.Nope 1", "no class-wide field"}, Bad{"set Hits 1", "Class.Field"},
                       Bad{"set ProbeOps.Hits", "expected set"}, Bad{"set ProbeOps.Hits 1 2", "expected set"}}) {
    std::string why = Refused(b.line);
    EXPECT_NE(why.find(b.says), std::string::npos) << b.line << ": " << why;
  }
  EXPECT_EQ(ProbeOps::Hits, 7);
  // The list still has two elements: an index or value that is refused must not grow or change it
  // first.
  EXPECT_EQ(ProbeOps::Flags, (std::vector<bool>{true, false}));
}

TEST_F(RunnerTest, DumpPrintsTheSceneTimeStateObjectsAndNewLogLines) {
  // Neither 0.03 nor 0.001 is exact as a float: 0.03f widened to a double is about 0.0299999993.
  // The dump must print the short form for the comparisons below to hold.
  e->time().timeScale = 0.03f;
  e->time().fixedDeltaTime = 0.001f;
  // Drops whatever loading the scene has logged, so the dump's log holds exactly the line written
  // next.
  engine::Log::TakeNew();
  engine::Log::Write("first line");
  Run("frames 2\nset ProbeOps.Ratio 0.1\ndump\n");
  Json d = Json::parse(out.str());
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["frame"], 2);
  EXPECT_EQ(d["time"], (Json{{"scale", 0.03}, {"step", 0.001}, {"frameRate", 60}}));
  EXPECT_EQ(d["state"]["ProbeOps.Ratio"], 0.1);  // floats print as they were written
  EXPECT_EQ(d["state"]["ProbeOps.Word"], "none");
  EXPECT_EQ(d["state"]["ProbeOps.Flags"], (Json{false, false, false}));
  EXPECT_TRUE(d["state"].contains("ProbeOps.Hits"));
  ASSERT_TRUE(d["objects"].is_array());
  std::vector<std::string> paths;
  for (const auto& o : d["objects"]) paths.push_back(o["path"]);
  // Parents come before their children and siblings keep the scene file's order; the inactive
  // Hidden is listed too.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Fire", "Canvas/Locked", "Canvas/Hidden", "Dice"}));
  EXPECT_EQ(d["objects"][3]["active"], false);
  // Comparing the whole object also proves that it carries no further keys.
  EXPECT_EQ(d["objects"][4], (Json{{"path", "Dice"}, {"tag", "Die"}, {"active", true}, {"position", {1.5, -2, 0.25}}}));
  // Json built from one braced string is a list with one element, not a string, which matches the
  // log's form.
  EXPECT_EQ(d["log"], (Json{"first line"}));

  // The next dump holds only the lines written since.
  out.str("");
  Run("dump\n");
  // With nothing new to report, the log is still there as an empty list.
  EXPECT_EQ(Json::parse(out.str())["log"], Json::array());
  EXPECT_NE(Refused("dump now").find("no words"), std::string::npos);
}

TEST_F(RunnerTest, ABadLineStopsTheRunWithCodeTwoAndAMessageNamingTheLine) {
  struct Case {
    std::string script;
    std::string says;
  };
  for (const Case& c : {Case{"frames 1\n# a comment\n\nfrobnicate 3\ndump\n", "script.txt:4: frobnicate 3"},
                        Case{"frames x\ndump\n", "script.txt:1: frames x\n  expected frames N"},
                        Case{"click Canvas/Fire\r\nclick Nowhere\r\ndump\r\n", "script.txt:2: click Nowhere\n"},
                        Case{"set ProbeOps.Hits one\n", "script.txt:1: set ProbeOps.Hits one\n  expected a whole number"}}) {
    SCOPED_TRACE(c.script);
    // The cases share the fixture's stream, so it is emptied for each before checking that no dump
    // was printed.
    out.str("");
    std::istringstream in(c.script);
    std::ostringstream err;
    EXPECT_EQ(runner->run(in, "script.txt", err), 2);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");  // nothing after the bad line ran
  }
}

TEST_F(RunnerTest, CommandsAddedByTheGameRunLikeTheOwnOnes) {
  std::vector<std::string> got;
  // The function gets the words after the command's name. It sets `why` and returns false to
  // refuse a line; the comma expression does both in one return.
  runner->addCommand("echo", "echo WORDS", [&](const std::vector<std::string>& a, std::string& why) {
    if (a.empty()) return why = "nothing to echo", false;
    got = a;
    return true;
  });
  Run("echo a \"b c\"\n");
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b c"}));
  // Compared whole: runLine hands the command's reason on unchanged.
  EXPECT_EQ(Refused("echo"), "nothing to echo");
  EXPECT_NE(runner->usage().find("echo WORDS"), std::string::npos);
  EXPECT_NE(runner->usage().find("set Class.Field[I] VALUE"), std::string::npos);
}

TEST(Runner, DumpTextIsIndentedJsonWithListsOfValuesOnOneLine) {
  // The keys are given as b, a, objects and come out sorted, so the text does not depend on the
  // order in which they were added.
  Json j = {{"b", {true, false, true}},
            {"a", {{"x", 1.5}, {"empty", Json::object()}, {"none", Json::array()}}},
            {"objects", {{{"path", "A \"quoted\""}}, {{"position", {1, -2, 0.5}}}}}};
  const std::string text = runner::FormatDump(j);
  EXPECT_EQ(Json::parse(text), j);
  // A list of plain values stays on one line even deep inside, as position does, while a list of
  // objects is spread out. Empty ones shrink to {} and [], and no line end follows the last brace.
  EXPECT_EQ(text,
            "{\n"
            "  \"a\": {\n"
            "    \"empty\": {},\n"
            "    \"none\": [],\n"
            "    \"x\": 1.5\n"
            "  },\n"
            "  \"b\": [true, false, true],\n"
            "  \"objects\": [\n"
            "    {\n"
            "      \"path\": \"A \\\"quoted\\\"\"\n"
            "    },\n"
            "    {\n"
            "      \"position\": [1, -2, 0.5]\n"
            "    }\n"
            "  ]\n"
            "}");
}

TEST(Runner, SplitWordsKeepsQuotedWordsWhole) {
  using W = std::vector<std::string>;
  // Spaces and tabs in any number separate words, and those at either end make no empty words.
  EXPECT_EQ(runner::SplitWords("  click   Canvas/Fire\t"), (W{"click", "Canvas/Fire"}));
  // The quotes are removed, and a pair with nothing between them still makes a word.
  EXPECT_EQ(runner::SplitWords("call \"Main Camera\" Cam.Go \"\""), (W{"call", "Main Camera", "Cam.Go", ""}));
  EXPECT_EQ(runner::SplitWords(""), W{});
}

// Runs a script in a new engine and runner and returns everything it printed. It uses EXPECT
// because a fatal ASSERT cannot be used in a function that returns a value.
std::string RunScript(const TempContent& content, const std::string& script) {
  // Every class-wide field as at application start, as in a fresh process.
  engine::Registry::Get().resetClassFields();
  Engine e({.contentFolder = content.folder()});
  EXPECT_TRUE(e.loadSceneNow(0));
  std::ostringstream out, err;
  runner::Runner runner(e, out);
  std::istringstream in(script);
  EXPECT_EQ(runner.run(in, "script", err), 0) << err.str();
  return out.str();
}

TEST(Runner, TheSameScriptGivesTheSameDumps) {
  TempContent content;
  WriteRunnerContent(content);
  // Goes through random draws, a click, a fractional number of seconds and two scene changes, so
  // state left over from any of them would show in a later dump.
  const std::string script = "frames 5\ndump\nclick Canvas/Fire\nseconds 1.5\ndump\nload 1\nload 0\nframes 7\ndump\n";
  std::string first = RunScript(content, script);
  // Copied before the second run, which resets the static field and fills it again.
  float drawn = ProbeOps::Drawn;
  std::string second = RunScript(content, script);
  // Compared inside EXPECT_TRUE, so a difference prints one short message and not both outputs.
  EXPECT_TRUE(first == second) << "the second run differs";
  // The drawn value is part of the dump, so comparing the texts compares the random draws as well.
  EXPECT_NE(first.find("\"ProbeOps.Drawn\": "), std::string::npos);
  EXPECT_EQ(ProbeOps::Drawn, drawn);
  EXPECT_GT(drawn, 0.0f);  // the dice were thrown, and threw the same
}

// ---------------------------------------------------------------- the binary

TEST(RunnerBinary, TenFramesThenADumpPrintValidJson) {
  PlayResult r = Play({"--headless", "--scene", "0", "--script", "-"}, "frames 10\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // With these arguments, parse returns a discarded value instead of throwing, so bad output fails
  // the next line with the text shown.
  Json d = Json::parse(r.out, nullptr, false);
  ASSERT_FALSE(d.is_discarded()) << r.out;
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["frame"], 10);
  EXPECT_TRUE(d["objects"].is_array());
  EXPECT_TRUE(d["state"].is_object());
  EXPECT_TRUE(d["log"].is_array());
}

TEST(RunnerBinary, TheSameScriptTwiceGivesTheSameOutput) {
  const std::string script = "frames 30\ndump\nseconds 2\ndump\n";
  PlayResult a = Play({"--headless", "--script", "-"}, script);
  PlayResult b = Play({"--headless", "--script", "-"}, script);
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // Two dumps: "seconds 2" ran two seconds of frames at the scene's frame rate.
  std::vector<Json> dumps;
  // A dump ends at a closing brace alone at the start of a line; inner braces are indented. The
  // piece taken ends with that brace, and the next search starts after its line end.
  for (size_t at = 0; at < a.out.size();) {
    size_t end = a.out.find("\n}\n", at);
    if (end == std::string::npos) break;
    dumps.push_back(Json::parse(a.out.substr(at, end + 2 - at), nullptr, false));
    at = end + 3;
  }
  ASSERT_EQ(dumps.size(), 2u) << a.out;
  EXPECT_EQ(dumps[0]["frame"], 30);
  // The rate is read from the dump, since the scene may set its own; at 60 this would be 30 + 120
  // = 150.
  EXPECT_EQ(dumps[1]["frame"].get<int>(), 30 + 2 * dumps[1]["time"]["frameRate"].get<int>());
}

TEST(RunnerBinary, ABadLineExitsWithTwoAndNamesTheLine) {
  PlayResult r = Play({"--headless", "--script", "-"}, "frames 1\nfly away\ndump\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("<stdin>:2: fly away"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("unknown command \"fly\""), std::string::npos) << r.err;
  // The first line ran but prints nothing, and the dump stands after the bad line.
  EXPECT_EQ(r.out, "");

  TempContent dir;
  // Here the dump stands before the bad line, so its text must reach the output even though the
  // run ends with code 2.
  dir.write("play.txt", "frames 2\ndump\nframes two\n");
  r = Play({"--headless", "--script", dir.folder() + "/play.txt"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("play.txt:3: frames two"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"frame\": 2"), std::string::npos);  // the lines before it ran

  r = Play({"--headless", "--script", dir.folder() + "/missing.txt"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("missing.txt: cannot be opened"), std::string::npos) << r.err;
}

TEST(RunnerBinary, ASceneThatDoesNotLoadSaysWhy) {
  TempContent content;
  content.writeJson("scenes.json", Json{{"scenes", {"scenes/Broken.json"}}});
  content.writeJson("scenes/Broken.json", Scene({{{"name", "Canvas"}, {"components", {{{"type", "NoSuchThing"}}}}}}));
  PlayResult r = Play({"--headless", "--content", content.folder(), "--script", "-"}, "dump\n");
  // A scene that fails to load ends with 1, while a bad or unreadable script ends with 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("scenes/Broken.json: Canvas: NoSuchThing: unknown component class"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("scene 0 did not load"), std::string::npos) << r.err;

  // This content lists a single scene, so index 4 names none; the broken scene file plays no part
  // in the message.
  r = Play({"--headless", "--content", content.folder(), "--scene", "4", "--script", "-"}, "dump\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no scene with build index 4"), std::string::npos) << r.err;
}

// A folder is no script, and a line is read no further than 64 KiB, the
// first one too (read early for a "# scene N" header): an endless one
// (/dev/zero) stops the run at once with one line instead of filling the memory.
TEST(RunnerBinary, AFolderOrAnOverlongLineIsRefusedWithTwo) {
  TempContent dir;
  PlayResult folder = Play({"--headless", "--script", dir.folder()});
  EXPECT_EQ(folder.code, 2);
  EXPECT_EQ(folder.err, dir.folder() + ": a folder, not a script\n");

  // Exactly the longest line allowed: two bytes of "# " and the rest x. Being a comment, it does
  // nothing when accepted.
  const std::string longest = "# " + std::string(runner::Runner::kMaxLineBytes - 2, 'x');
  // One byte more than the limit, on the first line.
  dir.write("first.txt", longest + "x\nframes 1\n");
  // Starts as a valid header, 9 bytes, but its spaces take it 9 bytes past the limit, so the early
  // read for the scene must refuse it too.
  dir.write("header.txt", "# scene 0" + std::string(runner::Runner::kMaxLineBytes, ' ') + "\nframes 1\n");
  struct Case {
    std::string script, input, err;
  };
  const Case cases[] = {
      {"/dev/zero", "", "/dev/zero:1: a line longer than 65536 bytes\n"},
      {dir.folder() + "/first.txt", "", dir.folder() + "/first.txt:1: a line longer than 65536 bytes\n"},
      {dir.folder() + "/header.txt", "", dir.folder() + "/header.txt:1: a line longer than 65536 bytes\n"},
      {"-", "frames 1\n" + longest + "x\nframes 1\n", "<stdin>:2: a line longer than 65536 bytes\n"},
  };
  for (const Case& c : cases) {
    PlayResult r = Play({"--headless", "--script", c.script}, c.input);
    EXPECT_EQ(r.code, 2) << c.script;
    // The whole error text is compared, so one line and nothing else may be printed.
    EXPECT_EQ(r.err, c.err);
  }
  // The carriage return does not count towards the limit: a line of exactly the limit still passes
  // with a Windows line end.
  PlayResult fits = Play({"--headless", "--script", "-"}, "frames 1\n" + longest + "\r\nframes 1\n");
  // Shows only the start of the error, which could otherwise quote a line of 64 KiB.
  EXPECT_EQ(fits.code, 0) << fits.err.substr(0, 200);
}

// A first line `# scene N` starts the run there, from a file or from standard
// input alike, and a UTF-8 byte order mark before it is no command.
TEST(RunnerBinary, AScriptStartsAtTheSceneItsFirstLineNames) {
  TempContent dir;
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string text;
    int scene;
  };
  // The last case has a mark directly before a command: the command must run, and the start stays
  // at the default scene 0.
  const Case cases[] = {{"# scene 3\ndump\n", 3}, {bom + "# scene 3\ndump\n", 3}, {bom + "dump\n", 0}};
  for (const Case& c : cases) {
    dir.write("script.txt", c.text);
    for (const std::string& script : {dir.folder() + "/script.txt", std::string("-")}) {
      PlayResult r = Play({"--headless", "--script", script}, script == "-" ? c.text : "");
      ASSERT_EQ(r.code, 0) << script << ": " << r.err;
      // Parsing starts at the first brace, so anything printed ahead of the dump is skipped.
      EXPECT_EQ(engine::Json::parse(r.out.substr(r.out.find('{')))["scene"], c.scene) << script << ": " << c.text;
    }
  }
}

}  // namespace
}  // namespace probe
