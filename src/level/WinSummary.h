// What the win screen tells when it shows: the tier this win earned and the
// level's best, the gold this play paid, and the weird thing, horseshoe or gem
// found. Filled once, when the screen appears (the grading ran at the defeat).
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class WinSummary : public engine::Component {
 public:
  std::vector<engine::SpriteRef> Stars;  // platinum, gold, silver, bronze, no star
  engine::ObjectRef Tiers;               // the row of stars; hidden where a level has no tiers
  engine::Ref<engine::Image> ThisStar;
  engine::Ref<engine::Text> ThisLabel;
  engine::Ref<engine::Image> BestStar;
  engine::Ref<engine::Text> BestLabel;
  engine::Ref<engine::Text> Gold;
  engine::Ref<engine::Text> Found;

  void start() override;

  static void Describe(engine::ClassBuilder<WinSummary>& c);

 private:
  void showTiers();
};

}  // namespace game
