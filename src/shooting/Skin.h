// Dresses the player figure in the selected skin when the scene starts.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/drawing/Animator.h"

namespace game {

class Skin : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // has the integer parameter "ActiveSkin"

  void start() override;

  static void Describe(engine::ClassBuilder<Skin>& c) { c.setting("animator", &Skin::animator).required(); }
};

}  // namespace game
