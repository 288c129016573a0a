/*
 * Decides afresh each frame whether the hint shows, so it comes and goes by itself as shots fly or
 * the game pauses. The first win seen is saved and keeps it hidden from then on.
 */
#include "level/LevelHint.h"

#include "level/KillEnemy.h"
#include "level/LevelOverview.h"
#include "platform/Engine.h"
#include "platform/Settings.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"

namespace game {

void LevelHint::start() {
  learnt_ = engine::Settings::HintDone(Name);
  // Sets the visibility at once instead of leaving the object as placed until the next frame.
  frame();
}

void LevelHint::frame() {
  if (!learnt_ && KillEnemy::Defeated()) {
    engine::Settings::MarkHintDone(Name);
    learnt_ = true;
  }
  const bool overview = Overview && Overview->showing();
  const bool canAct = !overview && engine().time().timeScale > 0 && AmmoCount::Ammo > 0 && ActiveBullets::ActBullets == 0;
  const bool show = !learnt_ && canAct;
  if (Shown.activeSelf() != show) Shown.setActive(show);
}

void LevelHint::Describe(engine::ClassBuilder<LevelHint>& c) {
  c.setting("Name", &LevelHint::Name).required()
      .setting("Shown", &LevelHint::Shown).required()
      .setting("Overview", &LevelHint::Overview);
}

TRICKSHOT_COMPONENT(LevelHint);

}  // namespace game
