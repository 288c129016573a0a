// The resume button: normal time again and the pause screen hidden.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class ResumeGame : public engine::Component {
 public:
  engine::ObjectRef pauseUI;

  void GameResume();

  static void Describe(engine::ClassBuilder<ResumeGame>& c);
};

}  // namespace game
