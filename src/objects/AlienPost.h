// The post of the space-world intro. Every bullet that strikes it opens the
// space world in the progress record; once it breaks, a beam and a screen
// transition play and the space level chosen in the level select is loaded.
#pragma once

#include "objects/PostHitPoints.h"

namespace game {

class AlienPost : public PostHitPoints {
 public:
  engine::ObjectRef Beam;        // shown 1 s after the post breaks
  engine::ObjectRef Transition;  // shown 2 s after the beam

  // Build index of the space level to load; the level select sets it before
  // it loads the intro.
  static inline int LevelToLoad = 0;

  static void Describe(engine::ClassBuilder<AlienPost>& c) {
    DescribePost(c);
    c.setting("Beam", &AlienPost::Beam).setting("Transition", &AlienPost::Transition);
    c.classField("LevelToLoad", &AlienPost::LevelToLoad);
  }

 protected:
  void BulletHit() override;
  void Broken() override;

 private:
  engine::Routine GoToSpace();
  bool going_ = false;
};

}  // namespace game
