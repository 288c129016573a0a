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
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "state/Controller.h"

namespace game {

namespace {

constexpr float kNormalTimeScale = 1.0f;
constexpr int kLoggedGem = 9;
constexpr float kHitRing = 1.1f;  // world units the ring of a hit widens to

bool Hurts(std::string_view tag) { return tag == "Bullet" || tag == "TNT" || tag == "FireBullet"; }

}  // namespace

void KillEnemy::start() {
  EnemyHP = StartHP;
  IsAlive = true;
  defeated_ = false;
  ShowLevelType();
  // An enemy that takes more than one hit says so from the start.
  if (StartHP > 1) engine::Effects::HitPoints(Enemy.id(), EnemyHP, StartHP);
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
    ShowWound();
  }
  if (EnemyHP == 0) Defeat();
}

// Drawing only: a ring where it was hit; while it stands, the figure flashes,
// shakes, looks hurt and shows a hit point fewer.
void KillEnemy::ShowWound() {
  const engine::Object* figure = Enemy.get();
  if (!figure) return;
  engine::Effects::Ring(figure->position().xy(), kHitRing);
  if (EnemyHP <= 0) return;
  engine::Effects::Hit(Enemy.id(), 0.35f, 0.12f);
  engine::Effects::Hurt(Enemy.id());
  engine::Effects::HitPoints(Enemy.id(), EnemyHP, StartHP);
}

// Drawing only: the figure is removed now, its picture goes by its own defeat motion.
void KillEnemy::ShowDefeat() {
  const engine::Object* figure = Enemy.get();
  if (!figure) return;
  if (const auto* look = figure->component<engine::SpriteRenderer>(); look && look->visible)
    engine::Effects::Defeated(look->sprite, figure->position().xy(), figure->rotation(), figure->scale());
}

void KillEnemy::Defeat() {
  defeated_ = true;
  ShowDefeat();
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
