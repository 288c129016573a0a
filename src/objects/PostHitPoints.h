// What the plain post and the alien post share: one hit point set at start,
// a bullet takes one and an explosion five, each with the hit effect; every
// frame the post shows its broken look at exactly 0 and its destroyed look at
// -2 or less, and then does what its kind does when it breaks.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class PostHitPoints : public engine::Component {
 public:
  engine::TemplateRef postParticle;
  engine::ObjectRef PostPosition;
  engine::SpriteRef brokenPost;
  engine::SpriteRef DestroyedPost;
  engine::ObjectRef Post;  // carries the sprite
  int postHP = 0;

  void start() override;
  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Collider& other) override;
  void frame() override;

 protected:
  virtual void BulletHit() {}
  // Runs in every frame that finds the post broken or destroyed.
  virtual void Broken() = 0;

  // A post built of several colliders hears one strike per collider; what
  // strikes it counts once per physics step.
  bool FirstStrike(const engine::ObjectRef& by);

  template <class T> static void DescribePost(engine::ClassBuilder<T>& c) {
    c.setting("postParticle", &T::postParticle)
        .setting("PostPosition", &T::PostPosition)
        .setting("brokenPost", &T::brokenPost)
        .setting("DestroyedPost", &T::DestroyedPost)
        .setting("Post", &T::Post);
  }

 private:
  int strikeStep_ = -1;
  std::vector<engine::ObjectId> struck_;
};

}  // namespace game
