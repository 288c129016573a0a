// A test on the game's own content: class-wide state as at application
// start, a scratch data folder, and an engine that loads the real levels.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Storage.h"

namespace testsupport {

class GameLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Registry::Get().resetClassFields();
    engine::Log::SetEcho(false);
    engine::SetDataFolderOverride(::testing::TempDir() + "game-level");
  }
  void TearDown() override { engine::SetDataFolderOverride(""); }
  static engine::EngineOptions GameContent() {
    return {.contentFolder = std::string(TRICKSHOT_SOURCE_DIR) + "/content", .headless = true};
  }
  // Loads the level and runs its first frame (its components start).
  static void Open(engine::Engine& e, int scene) {
    ASSERT_TRUE(e.loadSceneNow(scene)) << "scene " << scene;
    e.runFrame();
  }
};

}  // namespace testsupport
