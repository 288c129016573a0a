// A wooden fence: each bullet is swallowed and takes a hit point; the fence
// looks cracked with one point left and is broken open (collider off) at
// none. An explosion breaks it at once.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class FenceDestroy : public engine::Component {
 public:
  engine::TemplateRef fenceParticle;  // spawned at the fence's own place
  engine::ObjectRef fence;            // carries the sprite
  engine::SpriteRef crackedFence;
  engine::SpriteRef DestroyedFence;
  int fenceHP = 2;

  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<FenceDestroy>& c) {
    c.setting("fenceParticle", &FenceDestroy::fenceParticle)
        .setting("fence", &FenceDestroy::fence)
        .setting("crackedFence", &FenceDestroy::crackedFence)
        .setting("DestroyedFence", &FenceDestroy::DestroyedFence)
        .setting("fenceHP", &FenceDestroy::fenceHP);
  }

 private:
  void Hit(int damage);
  void BreakOpen();
};

}  // namespace game
