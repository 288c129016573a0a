// A metal fence that its switches open. Bullets only throw sparks off it; an
// explosion opens it at once. The fence, its opening effect and the hits
// still needed are class-wide, so a level holds one metal fence: the one
// that started last.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class MetalFence : public engine::Component {
 public:
  engine::ObjectRef Fence2;
  engine::ObjectRef Particle2;  // opening effect, shown in place
  engine::TemplateRef MetalParticle;
  engine::ObjectRef Position;
  int HP = 0;

  static inline engine::ObjectRef Fence;
  static inline engine::ObjectRef Particle;
  static inline int FenceHP = 0;

  // Opens the fence once no switch hit is needed any more.
  static void DestroyFence();

  void start() override;
  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<MetalFence>& c) {
    c.setting("Fence2", &MetalFence::Fence2)
        .setting("Particle2", &MetalFence::Particle2)
        .setting("MetalParticle", &MetalFence::MetalParticle)
        .setting("Position", &MetalFence::Position)
        .setting("HP", &MetalFence::HP);
    c.classField("FenceHP", &MetalFence::FenceHP)
        .classField("Fence", &MetalFence::Fence)
        .classField("Particle", &MetalFence::Particle);
    c.classOperation("DestroyFence", &MetalFence::DestroyFence);
  }
};

}  // namespace game
