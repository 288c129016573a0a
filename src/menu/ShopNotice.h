// A line the shops show for a moment: why a tap bought nothing ("Need 250
// gold"), or what a purchase got. One per menu; the shop buttons reach it
// through Say. It plays Refused with a why and Bought with a purchase.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "platform/ui/Text.h"

namespace game {

class ShopNotice : public engine::Component {
 public:
  engine::ObjectRef Toast;        // shown while there is something to say
  engine::Ref<engine::Text> Label;
  engine::SoundRef Refused, Bought;

  static constexpr double kSeconds = 1.6;  // real seconds a line stays

  enum class Kind { Refused, Bought };
  // Shows `text` in the running menu's notice, if there is one.
  static void Say(const std::string& text, Kind kind);

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<ShopNotice>& c);

 private:
  static inline engine::Ref<ShopNotice> current_;
  double until_ = -1;  // unscaled time
};

}  // namespace game
