// A component that does nothing wherever it is attached.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class MeDaTudo : public engine::Component {
 public:
  void start() override {}
};

}  // namespace game
