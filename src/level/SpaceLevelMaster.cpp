#include "level/SpaceLevelMaster.h"

#include "level/Award.h"
#include "level/LevelType.h"
#include "menu/MenuMater.h"
#include "platform/Engine.h"

namespace game {

namespace {
constexpr float kSpaceTimeScale = 0.6f;
constexpr float kSpaceStepLength = 0.002f;  // seconds
}  // namespace

void SpaceLevelMaster::start() {
  MenuMater::ActiveLevels = MenuMater::ActiveScreen;
  AnnounceLevelType(kSpaceLevel);
  GemID = GemID2;
  GotGem = false;
}

// Anything that speeds time up (resume, the enemy's defeat) is pulled back;
// a slower scale, such as a pause at 0, is left alone. A scene button that
// leaves the level set normal speed for the next scene: that stays.
void SpaceLevelMaster::frame() {
  engine::TimeSettings& t = engine().time();
  if (t.timeScale < kSpaceTimeScale || engine().sceneRequested()) return;
  t.timeScale = kSpaceTimeScale;
  t.fixedDeltaTime = kSpaceStepLength;
}

void SpaceLevelMaster::GiveStar() { RecordGem(GotGem, GemID); }

void SpaceLevelMaster::Describe(engine::ClassBuilder<SpaceLevelMaster>& c) {
  c.setting("GemID2", &SpaceLevelMaster::GemID2).range(0, 99);
  c.classField("GemID", &SpaceLevelMaster::GemID).classField("GotGem", &SpaceLevelMaster::GotGem);
  c.classOperation("GiveStar", &SpaceLevelMaster::GiveStar);
}

TRICKSHOT_COMPONENT(SpaceLevelMaster);

}  // namespace game
