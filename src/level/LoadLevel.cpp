#include "level/LoadLevel.h"

#include "ads/InitializeAd.h"
#include "level/LevelOverview.h"
#include "menu/MenuMater.h"
#include "platform/Engine.h"

namespace game {

// Neither Load nor Retry touches the physics step length: whatever slow motion
// left there stays until the next scene sets it.
void LoadLevel::Load() {
  engine().loadScene(LevelID);
  engine().time().timeScale = 1.0f;
  MenuMater::ActiveScreen = MenuMater::ActiveLevels;
}

void LoadLevel::Retry() {
  LevelOverview::Retrying = true;
  engine().loadScene(engine().activeSceneIndex());
  engine().time().timeScale = 1.0f;
}

void LoadLevel::Adson() { InitializeAd::LevelsComp += 1; }

void LoadLevel::Describe(engine::ClassBuilder<LoadLevel>& c) {
  c.setting("LevelID", &LoadLevel::LevelID);
  c.operation("Load", &LoadLevel::Load).operation("Retry", &LoadLevel::Retry).operation("Adson", &LoadLevel::Adson);
}

TRICKSHOT_COMPONENT(LoadLevel);

}  // namespace game
