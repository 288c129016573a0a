// The gold balance label: "= " and the balance, every frame.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Text.h"

namespace game {

class GoldUI : public engine::Component {
 public:
  engine::Ref<engine::Text> Gold;

  void frame() override;

  static void Describe(engine::ClassBuilder<GoldUI>& c) { c.setting("Gold", &GoldUI::Gold).required(); }
};

}  // namespace game
