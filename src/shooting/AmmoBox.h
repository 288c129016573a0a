// Ammunition boxes: a projectile or explosion area entering the box's trigger
// opens it, changing the shots left and the bullet type. The projectile is not
// stopped, and every entry before the box is gone at the end of the frame
// opens it again. The two kinds differ only in their AmmoBoxRule.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

struct AmmoBoxRule {
  std::vector<std::string> opensOn;  // tags of what opens it
  bool replacesCount;        // Ammo = AmmoAmmount, else Ammo += AmmoAmmount
  const char* bulletType;    // PlayerWeapon's BulletType afterwards
  bool bulletTypeFirst;      // set before the pictures, else after them
};

// What the two boxes share; not a component class of its own.
class AmmoBoxBase : public engine::Component {
 public:
  engine::ObjectRef AmmoObject;   // the box, removed when opened
  engine::TemplateRef AmmoPrefab; // pickup effect
  engine::ObjectRef Position;     // where the effect appears
  int AmmoAmmount = 0;

  void triggerEnter(engine::Collider& other) override;

 protected:
  explicit AmmoBoxBase(const AmmoBoxRule& rule) : rule_(&rule) {}
  // The bullet-type picture shown once the box is open.
  virtual const engine::SpriteRef& bulletPicture() const = 0;

  template <class T> static void DescribeCommon(engine::ClassBuilder<T>& c) {
    c.setting("AmmoObject", &T::AmmoObject).required()
        .setting("AmmoPrefab", &T::AmmoPrefab).required()
        .setting("Position", &T::Position).required()
        .setting("AmmoAmmount", &T::AmmoAmmount);
  }

 private:
  void Open();

  const AmmoBoxRule* rule_;
};

// Adds its shots and goes back to normal projectiles; any projectile opens it.
class AmmoBox : public AmmoBoxBase {
 public:
  AmmoBox();
  engine::SpriteRef Display;

  static void Describe(engine::ClassBuilder<AmmoBox>& c);

 protected:
  const engine::SpriteRef& bulletPicture() const override { return Display; }
};

}  // namespace game
