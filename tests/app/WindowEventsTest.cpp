// Window events in a window session that SDL's windowless driver runs.
// Hiding the window (leaving the page, in a browser): a level pauses, a
// solution on show plays on, and the menu stays on the page the player left
// it on. A finger on the banner of a solution on show stops it, as Esc does
// (a phone has no Esc); a finger anywhere else leaves the replay alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "support/PlayBinary.h"
#include "runner/Runner.h"
#include "app/WindowMode.h"
#include "support/DataFolderTest.h"

namespace {

using probe::Active;

constexpr const char* kPauseScreen = "Level/UI/PauseMenu/PauseScreen";
const std::vector<std::string> kShowMe = {"set Controller.GoldAmmount 100", "click Level/UI/PauseMenu/PauseButton",
                                          "click Level/UI/PauseMenu/PauseScreen/ShowMe"};

class WindowEvents : public testsupport::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // A muted 540 x 960 session at `scene` that has run five frames, then
  // each line with two frames after it; nothing when it does not open.
  std::unique_ptr<app::WindowSession> Start(int scene, const std::vector<std::string>& lines) {
    app::Options o;
    o.scene = scene;
    o.mute = true;
    auto session = std::make_unique<app::WindowSession>(o, TRICKSHOT_SOURCE_DIR "/content");
    if (session->open() != 0) return nullptr;
    Frames(*session, 5);
    for (const std::string& line : lines) {
      std::string why;
      EXPECT_TRUE(session->runner().runLine(line, why)) << line << ": " << why;
      Frames(*session, 2);
    }
    return session;
  }
  static void Frames(app::WindowSession& session, int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame());
  }
};

struct LeaveCase {
  const char* what;
  int scene;
  std::vector<std::string> taps;  // runner lines played before the window hides
  const char* shown;              // an object of the interface
  bool shownBefore, shownAfter;   // whether it shows before and after the window hides
};

TEST_F(WindowEvents, HidingPausesALevelAndLeavesTheMenuOnItsPage) {
  const LeaveCase cases[] = {
      {"a level", 1, {}, kPauseScreen, false, true},
      // The level under a solution on show is not paused: the replay takes no input.
      {"a solution on show", 1, kShowMe, kPauseScreen, false, false},
      // The menu reopens on the page the last session left it on (class-wide
      // state outlives a session in this process): the guns come last.
      {"the trophies board", 0, {"click Canvas/Levels1/Tabs/Trophies"}, "Canvas/Achievements", true, true},
      {"the store's guns", 0, {"click Canvas/Levels1/Tabs/Store", "click Canvas/Store/Guns"}, "Canvas/Guns", true, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto session = Start(c.scene, c.taps);
    ASSERT_TRUE(session) << "the session did not open";
    ASSERT_EQ(Active(session->runner().dump(), c.shown), c.shownBefore);
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&hidden);
    Frames(*session, 2);
    EXPECT_EQ(Active(session->runner().dump(), c.shown), c.shownAfter);
    EXPECT_EQ(session->finish(), 0);
  }
}

struct TapCase {
  const char* what;
  float x, y;  // where the finger lands, as a share of the window
  int ammo;    // shots left once the replay would have fired
};

TEST_F(WindowEvents, AFingerOnTheBannerStopsTheSolutionOnShow) {
  // The banner is the band 64 canvas units high at y = -608 (pixel 936 of 960).
  const TapCase cases[] = {
      {"on the banner", 0.5f, 936.0f / 960, 3},  // the player has the level back
      {"on the play field", 0.5f, 0.5f, 2},      // the replay fired its shot
      // Where the win screen's MENU button is (y -435 to -325): the banner
      // leaves it uncovered.
      {"where the win screen's MENU sits", 0.5f, 787.0f / 960, 2},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto session = Start(1, kShowMe);
    ASSERT_TRUE(session) << "the session did not open";
    Frames(*session, 20);
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event finger{};
      finger.type = type;
      finger.tfinger.x = c.x;
      finger.tfinger.y = c.y;
      SDL_PushEvent(&finger);
      Frames(*session, 1);
    }
    Frames(*session, 150);  // the solution fires after about 115 frames
    EXPECT_EQ(session->runner().dump()["state"]["AmmoCount.Ammo"], c.ammo);
    EXPECT_EQ(session->finish(), 0);
  }
}

}  // namespace
