// Every scene of the game's content played headless with random aim and
// shots: nothing may crash, leak or trip the sanitizers (the suite also runs
// under AddressSanitizer and UndefinedBehaviorSanitizer).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/Binding.h"
#include "platform/Content.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/ui/Button.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace {

const std::string kContent = std::string(TRICKSHOT_SOURCE_DIR) + "/content";

engine::Object* FindWith(engine::Engine& e, const std::string& cls) {
  for (engine::Object* o : e.allObjects())
    if (o->active() && o->componentByClass(cls)) return o;
  return nullptr;
}

int SceneCount() {
  engine::Content c;
  c.loadFolder(kContent);
  return static_cast<int>(c.scenes().size());
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomShotsNeverBreakTheScene) {
  const int scene = GetParam();
  engine::Log::SetEcho(false);
  engine::SetDataFolderOverride(::testing::TempDir() + "soak-" + std::to_string(scene));
  engine::Engine e({.contentFolder = kContent, .headless = true, .seed = static_cast<uint32_t>(scene)});
  if (!e.content().scenePath(scene)) GTEST_SKIP() << "no scene " << scene;
  ASSERT_TRUE(e.loadSceneNow(scene)) << "scene " << scene << " does not load";
  std::mt19937 rng(static_cast<uint32_t>(scene) * 7919u);
  std::uniform_int_distribution<int> hold(-60, 60), wait(20, 200), pageButton(0, 3);
  for (int shot = 0; shot < 6; ++shot) {
    std::string why;
    if (engine::Object* aim = FindWith(e, "MoveAim")) {
      int h = hold(rng);
      engine::InvokeOperation(*aim, "MoveAim", "StartMoving", {engine::Json(h < 0 ? -1.0 : 1.0)}, why);
      e.runFrames(std::abs(h));
      if (engine::Object* a = FindWith(e, "MoveAim"))
        engine::InvokeOperation(*a, "MoveAim", "StartMoving", {engine::Json(0.0)}, why);
    }
    if (engine::Object* gun = FindWith(e, "Shooting")) engine::InvokeOperation(*gun, "Shooting", "Fire", {}, why);
    // Any scene (the menu too): press whatever buttons are there now and then.
    if (pageButton(rng) == 0)
      for (engine::Object* o : e.allObjects())
        if (auto* b = o->component<engine::Button>(); b && b->usable()) {
          b->click();
          break;
        }
    e.runFrames(wait(rng));
    // Whatever happened, the counters the end-of-level rules read stay sane
    // and the engine still runs a scene of the game.
    EXPECT_GE(game::AmmoCount::Ammo, 0);
    EXPECT_GE(game::ActiveBullets::ActBullets, 0);
    EXPECT_GE(e.activeSceneIndex(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, Soak, ::testing::Range(0, std::max(1, SceneCount())));

}  // namespace
