#include "objects/ColouredGem.h"

#include "level/GameOver.h"
#include "objects/LevelObject.h"
#include "state/Controller.h"

namespace game {

//                                         entry  swallows the bullet
ColouredGem::Kind RedGem::kind() const   { return {0, true}; }
ColouredGem::Kind BlueGem::kind() const  { return {1, false}; }
ColouredGem::Kind GreenGem::kind() const { return {2, false}; }

// A bullet counts on every entry, also once the gem is collected; an
// explosion only while it is not.
void ColouredGem::triggerEnter(engine::Collider& other) {
  engine::ObjectRef o = Entering(other);
  const Kind k = kind();
  bool collected = Controller::Has(Controller::Gems, k.entry);
  if (!HasTag(o, kBulletTag) && !(HasTag(o, kExplosionTag) && !collected)) return;
  if (k.swallowsBullet) {
    Swallow(o);
    GameOver::Over();  // it may have been the last projectile
  }
  Controller::Set(Controller::Gems, k.entry);
  shownGem().setActive(true);
  breakEffect().setActive(true);  // crate and effect are empty for the red gem
  crate().destroy();
}

TRICKSHOT_COMPONENT(RedGem);
TRICKSHOT_COMPONENT(BlueGem);
TRICKSHOT_COMPONENT(GreenGem);

}  // namespace game
