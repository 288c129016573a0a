#include "objects/PostHitPoints.h"

#include "objects/HitStages.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

void PostHitPoints::start() { postHP = 1; }

bool PostHitPoints::FirstStrike(const engine::ObjectRef& by) {
  int step = engine().physicsStepsRun();
  if (step != strikeStep_) {
    strikeStep_ = step;
    struck_.clear();
  }
  for (const engine::ObjectId& id : struck_)
    if (id == by.id()) return false;
  struck_.push_back(by.id());
  return true;
}

// The bullet is not consumed.
void PostHitPoints::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag) || !FirstStrike(contact.other)) return;
  postHP -= kPostStages.bulletDamage;
  SpawnAt(postParticle, PostPosition);
  BulletHit();
}

void PostHitPoints::triggerEnter(engine::Collider& other) {
  engine::ObjectRef o = Entering(other);
  if (!HasTag(o, kExplosionTag) || !FirstStrike(o)) return;
  postHP -= kPostStages.explosionDamage;
  SpawnAt(postParticle, PostPosition);
}

// Two hits within one frame can step over the broken look (1 -> -1): the
// post then shows nothing new until a further hit.
void PostHitPoints::frame() {
  switch (StageAt(postHP, kPostStages)) {
    case HitStage::Cracked: ShowSprite(Post, brokenPost); break;
    case HitStage::Destroyed: ShowSprite(Post, DestroyedPost); break;
    case HitStage::Unchanged: return;
  }
  Broken();
}

}  // namespace game
