// The gold balance label: "= " and the balance. A drop (a purchase) counts
// down to the new balance over kCountSeconds of real time, so the price is
// seen leaving; a rise, and any change with reduced motion, shows at once.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Text.h"

namespace game {

class GoldUI : public engine::Component {
 public:
  engine::Ref<engine::Text> Gold;

  static constexpr double kCountSeconds = 0.6;

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<GoldUI>& c) { c.setting("Gold", &GoldUI::Gold).required(); }

 private:
  int shownAt(double now) const;  // the balance the label shows at `now`
  int from_ = 0, to_ = 0;  // counting from the balance shown when it dropped to the new one
  double since_ = 0;       // unscaled time of the drop
};

}  // namespace game
