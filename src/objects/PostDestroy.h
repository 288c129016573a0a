// A plain post: once broken it loses its PostCollision object.
#pragma once

#include "objects/PostHitPoints.h"

namespace game {

class PostDestroy : public PostHitPoints {
 public:
  engine::ObjectRef PostCollision;

  static void Describe(engine::ClassBuilder<PostDestroy>& c) {
    DescribePost(c);
    c.setting("PostCollision", &PostDestroy::PostCollision);
  }

 protected:
  void Broken() override { PostCollision.destroy(); }
};

}  // namespace game
