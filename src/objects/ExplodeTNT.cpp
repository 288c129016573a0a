#include "objects/ExplodeTNT.h"

#include "level/GameOver.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

// Fire bullets and rockets are ignored here. Later entries while the trigger
// still exists are swallowed as well and run the explosion again, which
// changes nothing more.
void ExplodeTNT::triggerEnter(engine::Collider& other) {
  engine::ObjectRef o = Entering(other);
  if (!HasAnyTag(o, {kBulletTag, kExplosionTag})) return;
  // The crate's own explosion area overlaps its trigger until the crate is
  // gone; it must not swallow it.
  if (o == TNTRadius) return;
  Swallow(o);
  TNTHP -= 1;
  GameOver::Over();
  if (TNTHP > 0) return;
  TNT.destroy();
  engine().time().timeScale = 1.0f;  // ends slow motion; the step length stays
  TNTParticle.setActive(true);
  TNTRadius.setActive(true);
}

TRICKSHOT_COMPONENT(ExplodeTNT);

}  // namespace game
