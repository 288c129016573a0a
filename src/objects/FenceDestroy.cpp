/*
 * Bullets arrive as contacts and explosions as trigger entries; both take points through Hit, but
 * only a bullet's result is graded by StageAt, while an explosion goes straight to BreakOpen.
 */
#include "objects/FenceDestroy.h"

#include "level/GameOver.h"
#include "objects/HitStages.h"
#include "objects/LevelObject.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"

namespace game {

void FenceDestroy::Hit(int damage) {
  fenceHP -= damage;
  SpawnAt(fenceParticle, objectRef());
}

void FenceDestroy::BreakOpen() {
  ShowSprite(fence, DestroyedFence);
  if (auto* box = object().component<engine::BoxCollider>()) box->setEnabled(false);
}

void FenceDestroy::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag)) return;
  Swallow(contact.other);
  Hit(kFenceStages.bulletDamage);
  GameOver::Over();
  // From 2 points the first bullet leaves 1, Cracked, and the second leaves 0, Destroyed; from 3
  // the first would change no look.
  switch (StageAt(fenceHP, kFenceStages)) {
    case HitStage::Cracked: ShowSprite(fence, crackedFence); break;
    case HitStage::Destroyed: BreakOpen(); break;
    case HitStage::Unchanged: break;
  }
}

// An explosion breaks the fence whatever hit points it had.
void FenceDestroy::triggerEnter(engine::Collider& other) {
  if (!HasTag(Entering(other), kExplosionTag)) return;
  Hit(kFenceStages.explosionDamage);
  BreakOpen();
  GameOver::Over();
}

TRICKSHOT_COMPONENT(FenceDestroy);

}  // namespace game
