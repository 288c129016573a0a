// A space level's button: shows the gem, unlocks at the required totals of
// weird things and platinum stars, and starts the level, through the
// space-world intro until the space world is open.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

class LoadSpace : public engine::Component {
 public:
  static constexpr int kSpaceIntroScene = 52;  // build index of the space-world intro

  engine::SpriteRef ActiveGem, HiddenGem;
  int GemID = 0;
  int WeirdReq = 0;
  int PlatReq = 0;
  engine::Ref<engine::Image> GemImage;
  engine::ObjectRef ReqImage;  // shows the requirement while locked
  engine::Ref<engine::Button> SecretButton;
  int LevelID = 0;  // build index of the space level

  void start() override;
  void frame() override;
  void Load();

  static void Describe(engine::ClassBuilder<LoadSpace>& c);
};

}  // namespace game
