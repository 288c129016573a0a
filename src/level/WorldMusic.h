// The music of the world the player is in: the running world's own loop (see
// LevelWorld.h), else a loop for regular, secret and space levels, chosen by
// the level type the level's master announces (the menu plays the regular one). Played under the effects. It also holds the
// listener volume to the mute flag every frame, so mute silences everything.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class WorldMusic : public engine::Component {
 public:
  engine::SoundRef Regular, Secret, Space;
  float Volume = 0.3f;
  bool FollowLevel = true;  // off: always Regular (the menu)

  void frame() override;

  static void Describe(engine::ClassBuilder<WorldMusic>& c);
};

}  // namespace game
