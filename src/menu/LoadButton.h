// A regular level's button: shows the best star, the weird thing and the gem
// earned, and unlocks once the level before holds any star.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

class LoadButton : public engine::Component {
 public:
  engine::SpriteRef ActivePlat, ActiveGold, ActiveSilver, ActiveBronze, HiddenStar;
  engine::SpriteRef ActiveWeird, HiddenWeird;
  engine::SpriteRef HiddenGem, ActiveGem;
  bool HaveGem = false;
  int GemID = 0;
  engine::Ref<engine::Image> StarImage, WeirdImage, GemImage;
  engine::Ref<engine::Button> Button;
  int Level = 0;  // index into the record's per-level arrays

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<LoadButton>& c);

 private:
  int PastLevel = 0;
};

}  // namespace game
