// A projectile worn out by contacts: the first frame that finds its hit
// points at 0 or below destroys it and takes it off the live count. The
// object goes at the end of that frame, so the ending is counted once.
#pragma once

#include "platform/Component.h"

namespace game {

class WearingProjectile : public engine::Component {
 public:
  int hitPoints() const { return HP; }
  void frame() override;

 protected:
  explicit WearingProjectile(int hp) : HP(hp) {}
  int HP;
};

}  // namespace game
