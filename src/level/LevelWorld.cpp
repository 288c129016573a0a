#include "level/LevelWorld.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace game {

void LevelWorld::start() {
  if (!spawned_) spawned_ = engine().spawn(Backdrop, object().position(), 0);
}

void LevelWorld::Describe(engine::ClassBuilder<LevelWorld>& c) { c.setting("Backdrop", &LevelWorld::Backdrop).required(); }

TRICKSHOT_COMPONENT(LevelWorld);

// A scene going away takes its theme along; no handle outlives its engine.
WorldTheme::~WorldTheme() {
  if (Current.object() == self_) Current = {};
}

void WorldTheme::start() {
  self_ = object().ref();
  Current = object().get<WorldTheme>();
}

void WorldTheme::Describe(engine::ClassBuilder<WorldTheme>& c) { c.setting("Music", &WorldTheme::Music); }

TRICKSHOT_COMPONENT(WorldTheme);

}  // namespace game
