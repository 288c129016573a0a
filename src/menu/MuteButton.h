// The mute toggle: flips the progress record's mute flag and shows the
// matching sprite. The flag is saved with the next save of the record.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Image.h"

namespace game {

class MuteButton : public engine::Component {
 public:
  std::vector<engine::SpriteRef> Buttons;  // [0] shown while muted, [1] while sound is on
  engine::Ref<engine::Image> ButtonImage;

  void start() override;
  void Mute();

  static void Describe(engine::ClassBuilder<MuteButton>& c);

 private:
  void show();
  bool Muted = false;
};

}  // namespace game
