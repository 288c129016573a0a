#include "objects/ExplodeTNT.h"

#include <string>

#include "level/GameOver.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"
#include "platform/drawing/Effects.h"

namespace game {

namespace {
int chainLength = 0;  // crates set off one by another since the last shot's blast
}

// Drawing only: the camera jolts (harder down a chain), and each link says its place in it.
void ExplodeTNT::ShowBlast(bool chained) {
  chainLength = chained ? chainLength + 1 : 1;
  engine::Effects::ShakeCamera(0.18f, 0.3f);
  if (chainLength > 1)
    if (engine::Object* crate = TNT.get())
      engine::Effects::Caption(crate->position().xy(), "CHAIN x" + std::to_string(chainLength), 0.9f);
}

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
  ShowBlast(HasAnyTag(o, {kExplosionTag}));
  TNT.destroy();
  engine().time().timeScale = 1.0f;  // ends slow motion; the step length stays
  TNTParticle.setActive(true);
  TNTRadius.setActive(true);
}

TRICKSHOT_COMPONENT(ExplodeTNT);

}  // namespace game
