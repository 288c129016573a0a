/*
 * Implements both ammunition boxes through one shared base, with a constant rule per kind. A
 * matching tag in triggerEnter leads to Open, which spawns the effect, requests the box's removal,
 * and updates the class-wide shot count and bullet type. The derived classes supply just their
 * rule and picture.
 */
#include "shooting/AmmoBox.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "shooting/AmmoCount.h"
#include "shooting/MetalAmmoBox.h"
#include "shooting/PlayerWeapon.h"

namespace game {

namespace {

// The two boxes side by side.
const AmmoBoxRule kNormalBox{{"Bullet", "TNT", "FireBullet"}, /*replacesCount=*/false, "Normal",
                             /*bulletTypeFirst=*/true};
// "FireBullet" is absent here, so a fire projectile does not open this box.
const AmmoBoxRule kMetalBox{{"Bullet", "TNT"}, /*replacesCount=*/true, "fire", /*bulletTypeFirst=*/false};

}  // namespace

void AmmoBoxBase::triggerEnter(engine::Collider& other) {
  const std::string& tag = other.object().tag();
  if (std::find(rule_->opensOn.begin(), rule_->opensOn.end(), tag) != rule_->opensOn.end()) Open();
}

void AmmoBoxBase::Open() {
  engine().spawn(AmmoPrefab, Position.position(), Position.rotation());
  AmmoObject.destroy();
  // With 3 shots left and an AmmoAmmount of 5, the normal box gives 8 and the metal box 5. This
  // must precede AmmoDisplay, which picks its picture from Ammo.
  AmmoCount::Ammo = rule_->replacesCount ? AmmoAmmount : AmmoCount::Ammo + AmmoAmmount;
  if (rule_->bulletTypeFirst) PlayerWeapon::BulletType = rule_->bulletType;
  AmmoCount::ShowBulletType(bulletPicture());
  AmmoCount::AmmoDisplay();
  if (!rule_->bulletTypeFirst) PlayerWeapon::BulletType = rule_->bulletType;
}

AmmoBox::AmmoBox() : AmmoBoxBase(kNormalBox) {}

void AmmoBox::Describe(engine::ClassBuilder<AmmoBox>& c) {
  DescribeCommon(c);
  c.setting("Display", &AmmoBox::Display);
}

MetalAmmoBox::MetalAmmoBox() : AmmoBoxBase(kMetalBox) {}

void MetalAmmoBox::Describe(engine::ClassBuilder<MetalAmmoBox>& c) {
  DescribeCommon(c);
  c.setting("FireBulletDisplay", &MetalAmmoBox::FireBulletDisplay);
}

TRICKSHOT_COMPONENT(AmmoBox);
TRICKSHOT_COMPONENT(MetalAmmoBox);

}  // namespace game
