// A cactus: it swallows every bullet that strikes it, with an effect and a
// sound, and stands until an explosion reaches it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/sound/AudioSource.h"

namespace game {

class Cactus : public engine::Component {
 public:
  engine::ObjectRef CactusPosition;
  engine::TemplateRef CactusParticle;
  engine::ObjectRef Cactuss;
  engine::Ref<engine::AudioSource> Source;

  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<Cactus>& c) {
    c.setting("CactusPosition", &Cactus::CactusPosition)
        .setting("CactusParticle", &Cactus::CactusParticle)
        .setting("Cactuss", &Cactus::Cactuss)
        .setting("Source", &Cactus::Source);
  }
};

}  // namespace game
