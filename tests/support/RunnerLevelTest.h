// A test that plays the game's own levels through the runner's commands, in
// this process: the lines a script would hold, with the state read back from
// the engine or the dump.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GameLevelTest.h"
#include "app/GameServices.h"
#include "runner/Runner.h"
#include "platform/Object.h"

namespace testsupport {

class RunnerLevelTest : public GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    app::InstallGameServices(e);
    app::AddGameCommands(runner, e);
  }
  void run(const std::string& line) {
    std::string why;
    ASSERT_TRUE(runner.runLine(line, why)) << line << ": " << why;
  }
  // Level N with its overview over (ended by a press, which does nothing else).
  void open(int scene) {
    run("load " + std::to_string(scene));
    run("frames 5");
    run("key Space");
    run("frames 1");
    ASSERT_FALSE(active("Level/UI/TitleCard"));
  }
  bool active(const std::string& path) {
    engine::Object* o = e.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->active();
  }

  engine::Engine e{GameContent()};
  std::ostringstream out;
  runner::Runner runner{e, out};
};

}  // namespace testsupport
