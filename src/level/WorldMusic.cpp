#include "level/WorldMusic.h"

#include "level/KillEnemy.h"
#include "level/LevelType.h"
#include "level/LevelWorld.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

// Every frame: the master may announce its level type after this starts. The
// same loop asked for again goes on playing. The mute flag holds here too, so
// the menu's clicks and music fall silent the moment it is set.
void WorldMusic::frame() {
  engine().audio().listenerVolume = Controller::Muted ? 0.0f : 1.0f;
  if (FollowLevel && WorldTheme::Current && WorldTheme::Current->Music) {
    engine().audio().playMusic(WorldTheme::Current->Music, Volume);
    return;
  }
  const int world = FollowLevel ? KillEnemy::LevelType : kRegularLevel;
  const engine::SoundRef& loop = world == kSecretLevel ? Secret : world == kSpaceLevel ? Space : Regular;
  engine().audio().playMusic(loop, Volume);
}

void WorldMusic::Describe(engine::ClassBuilder<WorldMusic>& c) {
  c.setting("Regular", &WorldMusic::Regular)
      .setting("Secret", &WorldMusic::Secret)
      .setting("Space", &WorldMusic::Space)
      .setting("Volume", &WorldMusic::Volume)
      .setting("FollowLevel", &WorldMusic::FollowLevel);
}

TRICKSHOT_COMPONENT(WorldMusic);

}  // namespace game
