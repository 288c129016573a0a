// The pause button: stops scaled time and shows the pause screen.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class PauseGame : public engine::Component {
 public:
  engine::ObjectRef pauseUI;

  void GamePause();

  static void Describe(engine::ClassBuilder<PauseGame>& c);
};

}  // namespace game
