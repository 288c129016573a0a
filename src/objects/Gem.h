// A crate that holds a gem. A bullet, fire bullet or explosion breaks it;
// a gem not yet collected is shown and marked found for the level in
// progress, and reaches the progress record only if the level is won.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Gem : public engine::Component {
 public:
  engine::ObjectRef GemObject;
  int GemID = 0;
  engine::ObjectRef CrateObject;
  engine::ObjectRef Particle;  // break effect, shown in place

  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<Gem>& c) {
    c.setting("GemObject", &Gem::GemObject)
        .setting("GemID", &Gem::GemID)
        .range(0, 99)
        .setting("CrateObject", &Gem::CrateObject)
        .setting("Particle", &Gem::Particle);
  }
};

}  // namespace game
