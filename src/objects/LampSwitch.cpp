#include "objects/LampSwitch.h"

#include "objects/LevelObject.h"
#include "objects/MetalFence.h"
#include "objects/MetalTNT.h"

namespace game {

// The bullet is not consumed. Strikes are reported after the step: when the
// switch sits above its hit area, a second bullet of the same step still
// arrives here after the area was switched off, and must not count.
void LampSwitch::contactBegin(const engine::Contact& contact) {
  if (!HasTag(contact.other, kBulletTag)) return;
  if (SwitchCol && !SwitchCol.activeSelf()) return;
  Target t = target();
  t.hitsLeft -= 1;
  RedLight.setActive(false);
  GreenLight.setActive(true);
  ShowSprite(Switch, Green);
  if (t.sound) t.sound->play();
  SwitchCol.setActive(false);
  t.act();
}

LampSwitch::Target TNTSwitch::target() { return {MetalTNT::TNTHP, &MetalTNT::Explode, Source.get()}; }
LampSwitch::Target Switches::target() { return {MetalFence::FenceHP, &MetalFence::DestroyFence, nullptr}; }

TRICKSHOT_COMPONENT(TNTSwitch);
TRICKSHOT_COMPONENT(Switches);

}  // namespace game
