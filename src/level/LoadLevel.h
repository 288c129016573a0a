// Scene buttons of the win, game-over and pause screens.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class LoadLevel : public engine::Component {
 public:
  int LevelID = 0;  // build index that Load opens

  // Opens LevelID at normal speed; the menu, if that is it, opens on the last level page.
  void Load();
  // Opens the current scene again at normal speed, at the gun when its
  // overview has been seen.
  void Retry();
  // Counts one finished level toward the next interstitial advert.
  void Adson();

  static void Describe(engine::ClassBuilder<LoadLevel>& c);
};

}  // namespace game
