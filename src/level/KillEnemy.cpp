#include "level/KillEnemy.h"

#include <limits>
#include <string>
#include <string_view>

#include "level/LevelMaster2.h"
#include "level/LevelType.h"
#include "level/SecretLevelMaster.h"
#include "level/SpaceLevelMaster.h"
#include "level/YouWin.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/drawing/Effects.h"
#include "platform/drawing/Animator.h"
#include "platform/physics/Collider.h"
#include "state/Controller.h"

namespace game {

namespace {

constexpr float kNormalTimeScale = 1.0f;
constexpr int kLoggedGem = 9;

bool Hurts(std::string_view tag) { return tag == "Bullet" || tag == "TNT" || tag == "FireBullet"; }

}  // namespace

void KillEnemy::start() {
  EnemyHP = StartHP;
  IsAlive = true;
  defeated_ = false;
  ShowLevelType();
}

// Checked every frame: the master may start after the enemy.
void KillEnemy::frame() { ShowLevelType(); }

// Passed on only when it changed, so a frame costs no parameter lookup.
void KillEnemy::ShowLevelType() {
  if (!Animation || shownLevelType_ == LevelType) return;
  Animation->setInteger("LevelType", LevelType);
  shownLevelType_ = LevelType;
}

// The projectile is left alone: it handles its own end. The trigger outlives
// the figure, so once defeated the enemy ignores every later entry: one win
// is graded once.
void KillEnemy::triggerEnter(engine::Collider& other) {
  if (defeated_) return;
  if (Hurts(other.object().tag())) {
    EnemyHP -= 1;
    IsAlive = false;
    if (EnemyHP > 0) ShowWound();
  }
  if (EnemyHP == 0) Defeat();
}

// Drawing only: the figure flashes and shakes, and says what it has left.
void KillEnemy::ShowWound() {
  engine::Effects::Hit(Enemy.id(), 0.35f, 0.12f);
  engine::Effects::Label(Enemy.id(), std::to_string(EnemyHP) + " HP");
}

void KillEnemy::Defeat() {
  defeated_ = true;
  Enemy.destroy();
  engine().time().timeScale = kNormalTimeScale;
  engine().time().fixedDeltaTime = engine::kNormalPhysicsStep;
  Explosion.setActive(true);
  YouWin::YouWinFunct();
  switch (LevelType) {
    case kSpaceLevel:
      SpaceLevelMaster::GiveStar();
      engine::Log::Write(Controller::Has(Controller::Gems, kLoggedGem) ? "true" : "false");
      break;
    case kSecretLevel: SecretLevelMaster::WinSecret(); break;
    case kRegularLevel: LevelMaster2::GiveStar(); break;
    default: break;  // an unknown level type wins without grading
  }
  IsAlive = false;
}

void KillEnemy::Describe(engine::ClassBuilder<KillEnemy>& c) {
  c.setting("Enemy", &KillEnemy::Enemy).required()
      .setting("Animation", &KillEnemy::Animation)
      .setting("Explosion", &KillEnemy::Explosion).required()
      .setting("StartHP", &KillEnemy::StartHP).range(0, std::numeric_limits<int>::max());
  c.classField("LevelType", &KillEnemy::LevelType)
      .classField("IsAlive", &KillEnemy::IsAlive)
      .classField("defeated_", &KillEnemy::defeated_);
}

TRICKSHOT_COMPONENT(KillEnemy);

}  // namespace game
