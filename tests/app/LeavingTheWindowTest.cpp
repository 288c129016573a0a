// Hiding the window (leaving the page, in a browser) in a window session that
// SDL's windowless driver runs: a level pauses, a solution on show plays on,
// and the menu stays on the page the player left it on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/Runner.h"
#include "app/WindowMode.h"
#include "support/DataFolderTest.h"

namespace {

struct LeaveCase {
  const char* what;
  int scene;
  std::vector<std::string> taps;  // runner lines played before the window hides
  const char* shown;              // an object of the interface
  bool shownBefore, shownAfter;   // whether it shows before and after the window hides
};

bool Active(const engine::Json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o["active"].get<bool>();
  return false;
}

constexpr const char* kPauseScreen = "Level/UI/PauseMenu/PauseScreen";

class LeavingTheWindow : public testsupport::DataFolderTest {};

TEST_F(LeavingTheWindow, PausesALevelAndLeavesTheMenuOnItsPage) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const LeaveCase cases[] = {
      {"a level", 1, {}, kPauseScreen, false, true},
      // The level under a solution on show is not paused: the replay takes no input.
      {"a solution on show", 1, {"set Controller.GoldAmmount 100", "click Level/UI/PauseMenu/PauseButton",
                                 "click Level/UI/PauseMenu/PauseScreen/ShowMe"}, kPauseScreen, false, false},
      // The menu reopens on the page the last session left it on (class-wide
      // state outlives a session in this process): the guns come last.
      {"the trophies board", 0, {"click Canvas/Levels1/Tabs/Trophies"}, "Canvas/Achievements", true, true},
      {"the store's guns", 0, {"click Canvas/Levels1/Tabs/Store", "click Canvas/Store/Guns"}, "Canvas/Guns", true, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    app::Options o;
    o.scene = c.scene;
    o.mute = true;
    app::WindowSession session(o, TRICKSHOT_SOURCE_DIR "/content");
    ASSERT_EQ(session.open(), 0);
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame());
    };
    frames(5);
    for (const std::string& line : c.taps) {
      std::string why;
      ASSERT_TRUE(session.runner().runLine(line, why)) << line << ": " << why;
      frames(2);
    }
    ASSERT_EQ(Active(session.runner().dump(), c.shown), c.shownBefore);
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&hidden);
    frames(2);
    EXPECT_EQ(Active(session.runner().dump(), c.shown), c.shownAfter);
    EXPECT_EQ(session.finish(), 0);
  }
}

}  // namespace
