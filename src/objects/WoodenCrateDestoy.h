// A wooden crate: a bullet, a fire bullet or an explosion passing through its
// trigger breaks it once, pays its gold and counts it for the level master.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class WoodenCrateDestoy : public engine::Component {
 public:
  engine::TemplateRef WoodenParticle;
  engine::ObjectRef WoodenPosition;
  engine::ObjectRef WoodenObject;
  engine::ObjectRef GoldPosition;
  engine::TemplateRef GoldPrefab;
  int GoldAmmount = 0;
  bool destroyed = false;

  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<WoodenCrateDestoy>& c) {
    c.setting("WoodenParticle", &WoodenCrateDestoy::WoodenParticle)
        .setting("WoodenPosition", &WoodenCrateDestoy::WoodenPosition)
        .setting("WoodenObject", &WoodenCrateDestoy::WoodenObject)
        .setting("GoldPosition", &WoodenCrateDestoy::GoldPosition)
        .setting("GoldPrefab", &WoodenCrateDestoy::GoldPrefab)
        .setting("GoldAmmount", &WoodenCrateDestoy::GoldAmmount);
  }

 private:
  void Break();
};

}  // namespace game
