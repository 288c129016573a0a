// Asks for 60 frames per second when its object is created; a later request
// (the menu camera's 120) replaces it.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Frame : public engine::Component {
 public:
  void created() override;
};

}  // namespace game
