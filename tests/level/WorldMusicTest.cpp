// The world's music follows the level type; a button click sounds unless the
// button makes its own; mute silences it all.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/KillEnemy.h"
#include "level/LevelType.h"
#include "platform/Audio.h"
#include "platform/ui/Button.h"
#include "state/Controller.h"

using namespace game;
using leveltest::LevelEngine;
using leveltest::Node;

namespace {

// An engine with three loops and a click in its content, then the scene.
struct MusicEngine : LevelEngine {
  // The base starts with an empty object list so that the four sounds can be added to its content
  // first. Only then is the scene loaded whose WorldMusic names three of them.
  explicit MusicEngine(bool followLevel) : LevelEngine(engine::Json{{"objects", engine::Json::array()}}) {
    for (const char* name : {"Regular", "Secret", "Space", "Click"})
      e.content().addSound(name, {{"wave", "sine"}, {"freq", 440}, {"duration", 0.03}});
    load(MusicScene(followLevel));
  }
  static engine::Json MusicScene(bool followLevel);
};

engine::Json MusicEngine::MusicScene(bool followLevel) {
  return {{"objects",
           {Node("Music", {{{"type", "WorldMusic"},
                            {"Regular", "Regular"},
                            {"Secret", "Secret"},
                            {"Space", "Space"},
                            {"FollowLevel", followLevel}}}),
            Node("Loud", {{{"type", "Button"}}}),
            Node("Quiet", {{{"type", "Button"}, {"clickSound", false}}})}}};
}

// The last case pairs a space level with FollowLevel off and still expects the regular loop, so
// the flag has to win over the level type.
TEST(WorldMusic, EachWorldHasItsLoopAndTheMenuTheRegularOne) {
  struct Case {
    int levelType;
    bool follow;
    const char* loop;
  } cases[] = {{kRegularLevel, true, "Regular"}, {kSecretLevel, true, "Secret"}, {kSpaceLevel, true, "Space"},
               {kSpaceLevel, false, "Regular"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    MusicEngine t(c.follow);
    // The type is set after the scene has loaded, so the music has to pick it up during the frame
    // that follows.
    KillEnemy::LevelType = c.levelType;  // as the level's master announces it
    t.e.runFrame();
    EXPECT_EQ(t.e.audio().music().name, c.loop);
  }
}

TEST(WorldMusic, ClicksSoundUnlessTheButtonMakesItsOwnAndMuteSilencesThem) {
  MusicEngine t(true);
  // ClickSound is static and outlives this engine. It is pointed at this engine's clip here and
  // emptied at the end of the test, so later tests don't inherit it.
  engine::Button::ClickSound = t.e.content().findSound("Click");
  // Only plays with a volume above 0 are counted. A muted click still adds an entry to played(),
  // and counting that entry would make the last check fail.
  auto clicks = [&] {
    int n = 0;
    for (const auto& s : t.e.audio().played()) n += s.clip == "Click" && s.volume > 0;
    return n;
  };
  t.component<engine::Button>("Quiet")->click();
  EXPECT_EQ(clicks(), 0);
  t.component<engine::Button>("Loud")->click();
  EXPECT_EQ(clicks(), 1);
  Controller::Muted = true;  // the menu's mute button
  // Muted is only a flag in the record; a frame runs before the listener's volume is expected to
  // be 0.
  t.e.runFrame();
  EXPECT_EQ(t.e.audio().listenerVolume, 0.0f);
  t.component<engine::Button>("Loud")->click();
  EXPECT_EQ(clicks(), 1) << "a muted click is recorded at volume 0";
  engine::Button::ClickSound = {};
}

}  // namespace
