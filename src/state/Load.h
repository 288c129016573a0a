// Reads the save file into the progress record when its scene starts.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class Load : public engine::Component {
 public:
  void start() override;
};

}  // namespace game
