// --record and --replay: a window session, driven by real SDL events, writes
// a runner script that the headless runner replays to the very same state;
// and the same script replayed in a window shows what the runner computes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "support/PlayBinary.h"
#include "runner/Runner.h"
#include "app/WindowMode.h"
#include "platform/Engine.h"
#include "platform/Storage.h"

namespace probe {
namespace {

namespace fs = std::filesystem;

// The last dump a run printed, without its log lines (a window logs its own).
engine::Json LastDump(const std::string& out) {
  size_t at = out.rfind("\n{\n");
  at = at == std::string::npos ? 0 : at + 1;
  if (out.compare(at, 2, "{\n") != 0) return {};
  engine::Json d = engine::Json::parse(out.substr(at));
  d.erase("log");
  return d;
}

void Push(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&e);
}

// A window session on SDL's dummy drivers from `scene`, recorded into
// FOLDER/NAME, its data in FOLDER/window-data.
app::Options RecordedWindow(const std::string& folder, int scene, const std::string& name) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SetDataFolderOverride(folder + "/window-data");
  app::Options o;
  o.scene = scene;
  o.record = folder + "/" + name;
  o.mute = true;
  return o;
}

TEST(RecordReplay, AWindowSessionReplaysHeadlessToTheSameState) {
  TempContent io;
  const app::Options o = RecordedWindow(io.folder(), 1, "session.txt");
  const std::string recording = o.record;
  engine::Json windowState;
  {
    app::WindowSession session(o, TRICKSHOT_SOURCE_DIR "/content");
    ASSERT_EQ(session.open(), 0);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame());
    };
    // In a 540 x 960 window the canvas is at 3/4 scale: FIRE is at (450, 885).
    frames(70);
    Push(SDL_MOUSEBUTTONDOWN, 300, 480);  // on the play field: aims there
    frames(3);
    Push(SDL_MOUSEMOTION, 310, 470);
    Push(SDL_MOUSEMOTION, 318, 466);  // one frame's moves go as one line
    frames(10);
    Push(SDL_MOUSEBUTTONUP, 318, 466);
    frames(40);
    Push(SDL_MOUSEBUTTONDOWN, 450, 885);
    frames(2);
    Push(SDL_MOUSEBUTTONUP, 450, 885);
    frames(300);
    windowState = session.runner().dump();
    windowState.erase("log");
    // The test's own probe components are not in the game.
    for (auto it = windowState["state"].begin(); it != windowState["state"].end();)
      it = it.key().rfind("ProbeOps.", 0) == 0 ? windowState["state"].erase(it) : std::next(it);
    EXPECT_EQ(session.finish(), 0);
  }
  const std::string script = ReadAll(recording);
  EXPECT_EQ(script.rfind("# scene 1\nframes 70\ntouch down ", 0), 0u) << script;
  EXPECT_NE(script.find("\ntouch move "), std::string::npos) << script;
  EXPECT_NE(script.find("\ntouch up\nframes 40\ntouch down 600 "), std::string::npos) << script;
  EXPECT_EQ(script.substr(script.size() - 11), "frames 300\n") << script;
  // The recording names its scene: the runner starts there by itself.
  std::ofstream(recording, std::ios::app) << "dump\n";
  PlayResult headless = Play({"--headless", "--script", recording});
  ASSERT_EQ(headless.code, 0) << headless.err;
  const engine::Json replayed = LastDump(headless.out);
  EXPECT_EQ(replayed["frame"], 425);
  EXPECT_EQ(replayed["state"]["AmmoCount.Ammo"], 2);  // the shot went off
  EXPECT_TRUE(replayed == windowState) << engine::Json::diff(windowState, replayed).dump();

  // The same script in a window, on its fixed clock, dumps the same state.
  PlayResult window = Play({"--replay", recording, "--frames", "430", "--mute"});
  ASSERT_EQ(window.code, 0) << window.err;
  const engine::Json shown = LastDump(window.out);
  EXPECT_TRUE(shown == replayed) << engine::Json::diff(replayed, shown).dump();

  // Recorded again while it replays, it keeps its frames and replays to the same state.
  const std::string again = io.folder() + "/again.txt";
  PlayResult rerecord = Play({"--replay", recording, "--record", again, "--frames", "430", "--mute"});
  ASSERT_EQ(rerecord.code, 0) << rerecord.err;
  const std::string rerecorded = ReadAll(again);
  EXPECT_EQ(rerecorded.substr(0, script.size()), script) << rerecorded;
  // Its own `dump` line, replayed headless, shows the state of the first replay.
  PlayResult headlessAgain = Play({"--headless", "--script", again});
  ASSERT_EQ(headlessAgain.code, 0) << headlessAgain.err;
  const engine::Json replayedAgain = LastDump(headlessAgain.out);
  EXPECT_TRUE(replayedAgain == replayed) << engine::Json::diff(replayed, replayedAgain).dump();
}

// The editor's name typed in a recorded window session: the text goes into
// the script as `type` lines, and the script names the level the same way
// headless. A recorded session plays through its lines, so a quote, which no
// line carries, is left out in the window too.
TEST(RecordReplay, TypingGoesIntoTheRecordingAsTypeLines) {
  TempContent io;
  const app::Options o = RecordedWindow(io.folder(), 0, "typed.txt");
  const std::string recording = o.record;
  {
    app::WindowSession session(o, TRICKSHOT_SOURCE_DIR "/content");
    ASSERT_EQ(session.open(), 0);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame());
    };
    // At 3/4 scale: the MAKE tab, NEW LEVEL, then the editor's name field.
    for (auto [x, y] : {std::pair{495, 891}, {157, 318}, {183, 34}}) {
      frames(3);
      Push(SDL_MOUSEBUTTONDOWN, x, y);
      frames(1);
      Push(SDL_MOUSEBUTTONUP, x, y);
    }
    frames(2);
    auto key = [](SDL_Keycode k) {
      for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
      }
    };
    for (int i = 0; i < 7; ++i) key(SDLK_BACKSPACE);  // "Level 1"
    for (const char* typed : {"Rock \"c", "astle"}) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
      SDL_PushEvent(&e);
    }
    key(SDLK_RETURN);
    frames(3);
    EXPECT_EQ(session.finish(), 0);
  }
  auto name = [&](const std::string& data) {
    return engine::Json::parse(ReadAll(data + "/levels/level-1.json"), nullptr, false).value("name", "");
  };
  EXPECT_EQ(name(io.folder() + "/window-data"), "Rock castle");
  const std::string script = ReadAll(recording);
  EXPECT_NE(script.find("\ntype \"Rock c\"\ntype astle\n"), std::string::npos) << script;
  PlayResult headless = Play({"--headless", "--data-dir", io.folder() + "/headless-data", "--script", recording});
  ASSERT_EQ(headless.code, 0) << headless.err;
  EXPECT_EQ(name(io.folder() + "/headless-data"), "Rock castle");
}

TEST(RecordReplay, WhatAReplayHeldIsLetGoWhenItEnds) {
  TempContent io;
  // The replay ends with the right arrow, a key of two words and a finger down on the field.
  io.write("held.txt", "# scene 1\nframes 200\ntouch down 200 900\nkeydown Right\nkeydown \"Left Shift\"\nframes 5\n");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SetDataFolderOverride(io.folder() + "/window-data");
  app::Options o;
  o.replay = io.folder() + "/held.txt";
  o.record = io.folder() + "/again.txt";
  o.mute = true;
  app::WindowSession session(o, TRICKSHOT_SOURCE_DIR "/content");
  ASSERT_EQ(session.open(), 0);
  auto aimAfter = [&](int frames) {
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(session.frame());
    return DumpedObject(session.runner().dump(), "Level/Shooter/Aim")["position"];
  };
  const engine::Json atEnd = aimAfter(210);
  EXPECT_EQ(aimAfter(30), atEnd);  // nothing slides on by itself
  EXPECT_EQ(session.finish(), 0);
  const std::string recorded = ReadAll(io.folder() + "/again.txt");
  EXPECT_NE(recorded.find("frames 5\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("keyup Right\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("keyup \"Left Shift\"\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("touch up\n"), std::string::npos) << recorded;
}

TEST(RecordReplay, AReplayThatCannotBeReadOrHasABadLineStops) {
  TempContent io;
  PlayResult missing = Play({"--replay", io.folder() + "/none.txt", "--frames", "1"});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("none.txt: cannot be opened"), std::string::npos) << missing.err;
  PlayResult endless = Play({"--replay", "/dev/zero", "--frames", "1"});
  EXPECT_EQ(endless.code, 2);
  EXPECT_EQ(endless.err, "trickshot: /dev/zero:1: a line longer than 65536 bytes\n");
  PlayResult noEnd = Play({"--replay", "/dev/urandom", "--frames", "1"});  // short lines without an end
  EXPECT_EQ(noEnd.code, 2);
  EXPECT_EQ(noEnd.err, "trickshot: /dev/urandom: longer than 16 MB, more than a replay holds\n");
  io.write("bad.txt", "# scene 1\nframes 2\nfly away\n");
  PlayResult bad = Play({"--replay", io.folder() + "/bad.txt", "--frames", "50"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("bad.txt:3: fly away\n  unknown command \"fly\""), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace probe
