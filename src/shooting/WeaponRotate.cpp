#include "shooting/WeaponRotate.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Math.h"

namespace game {

void WeaponRotate::physicsStep() {
  engine::Object* aim = target.get();
  if (!aim) return;
  engine::Vec3 d = aim->position() - object().position();
  float desired = std::atan2(d.y, d.x) * engine::kRadToDeg;
  // A shorter step in slow motion turns the gun less per step in proportion.
  float fraction = aimspeed * engine().time().fixedDeltaTime;
  object().setRotation(engine::SlerpDegrees(object().rotation(), desired, fraction));
}

TRICKSHOT_COMPONENT(WeaponRotate);

}  // namespace game
