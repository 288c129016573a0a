// Removes its own object one scaled second after it starts (effects that
// clean up after themselves).
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class AutoDestruct : public engine::Component {
 public:
  void start() override { startRoutine(SelfDestroy()); }

 private:
  engine::Routine SelfDestroy();
};

}  // namespace game
