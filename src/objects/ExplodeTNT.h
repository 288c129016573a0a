// A TNT crate: a bullet or another explosion entering its trigger is
// swallowed and sets it off: the crate goes, time returns to normal speed,
// and its effect and explosion area ("TNT") are shown, so TNT chains.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class ExplodeTNT : public engine::Component {
 public:
  engine::ObjectRef TNT;          // the crate
  engine::ObjectRef TNTRadius;    // its explosion area
  engine::ObjectRef TNTParticle;  // its explosion effect
  int TNTHP = 1;

  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<ExplodeTNT>& c) {
    c.setting("TNT", &ExplodeTNT::TNT)
        .setting("TNTRadius", &ExplodeTNT::TNTRadius)
        .setting("TNTParticle", &ExplodeTNT::TNTParticle);
  }

 private:
  void ShowBlast(bool chained);
};

}  // namespace game
