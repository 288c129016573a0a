// A secret level's button (level select): shows the gem and the golden
// horseshoe, and unlocks once the secret level has been entered.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

class LoadSecret : public engine::Component {
 public:
  engine::SpriteRef ActiveShoe, HiddenShoe, ActiveGem, HiddenGem;
  int GemID = 0;
  int Level = 0;  // secret level number: index into HorseShoe and UnlockedSecret
  engine::Ref<engine::Image> ShoeImage, GemImage;
  engine::Ref<engine::Button> SecretButton;

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<LoadSecret>& c);
};

}  // namespace game
