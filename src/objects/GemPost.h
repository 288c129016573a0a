// The way into a secret level. While its gem is not collected the post is a
// ghost (its collider a trigger) for the whole visit; once collected, the
// first bullet, fire bullet or "TNT" object to strike it breaks it and the
// secret level loads after a transition.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/physics/Collider.h"

namespace game {

class GemPost : public engine::Component {
 public:
  engine::ObjectRef postParticle;  // break effect, shown in place
  engine::SpriteRef InactivePost;
  engine::SpriteRef ActivePost;
  engine::SpriteRef BrokenPost;
  engine::ObjectRef Post;  // sprite and collider; tagged "GemPost" so fire leaves it
  engine::Ref<engine::Collider> PostCollider;
  engine::ObjectRef Transition;
  engine::ObjectRef Socket;  // the gem that opens the post, drawn on it: faint until collected
  int Level = 0;  // build index of the secret level
  int Gem = 0;    // gem id

  void start() override;
  void contactBegin(const engine::Contact& contact) override;
  void LoadSecretLevel();

  static void Describe(engine::ClassBuilder<GemPost>& c) {
    c.setting("postParticle", &GemPost::postParticle)
        .setting("InactivePost", &GemPost::InactivePost)
        .setting("ActivePost", &GemPost::ActivePost)
        .setting("BrokenPost", &GemPost::BrokenPost)
        .setting("Post", &GemPost::Post)
        .setting("Transition", &GemPost::Transition)
        .setting("Socket", &GemPost::Socket)
        .setting("Level", &GemPost::Level)
        .setting("Gem", &GemPost::Gem)
        .range(0, 99);
    c.operation("LoadSecretLevel", &GemPost::LoadSecretLevel);
  }

 private:
  engine::Routine LoadSecret();
};

}  // namespace game
