#include "shooting/Skin.h"

#include "platform/Object.h"
#include "state/Controller.h"

namespace game {

void Skin::start() {
  int skin = Controller::ActiveSkin;
  // Skin ids are 1..8; any other value leaves the animator's own default.
  if (skin < 1 || skin > 8 || !animator) return;
  animator->setInteger("ActiveSkin", skin);
}

TRICKSHOT_COMPONENT(Skin);

}  // namespace game
