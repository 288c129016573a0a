#include "shooting/WoolBullet.h"

#include "platform/Engine.h"
#include "platform/physics/RigidBody.h"
#include "shooting/ActiveBullets.h"

namespace game {

void WoolBullet::contactBegin(const engine::Contact&) {
  // Contacts during a split's wait wear the ball but start no other split.
  if (Spawnable) startRoutine(SpawnMore());
  HP -= 1;
}

engine::Routine WoolBullet::SpawnMore() {
  Spawnable = false;
  co_await engine::WaitSeconds{0.5};
  // Not reached when the ball is gone meanwhile: the routine ends with it.
  ActiveBullets::ActBullets += 2;
  spawnAt(Pos1);
  spawnAt(Pos2);
  Spawnable = true;
}

void WoolBullet::spawnAt(const engine::ObjectRef& at) {
  engine::Object* anchor = at.get();
  if (!anchor) return;
  engine::ObjectRef small = engine().spawn(Bullet, anchor->position(), anchor->rotation());
  if (auto* body = small.component<engine::RigidBody>()) body->addImpulse(anchor->right() * bulletForce);
}

TRICKSHOT_COMPONENT(WoolBullet);

}  // namespace game
