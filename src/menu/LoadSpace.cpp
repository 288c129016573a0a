/*
 * Polls the totals to unlock the button, and on Load chooses between the level and the intro. The
 * two conditions are separate: the totals enable the button, while Controller::SpaceUnlocked
 * decides only the route.
 */
#include "menu/LoadSpace.h"

#include "menu/Icon.h"
#include "menu/MenuMater.h"
#include "objects/AlienPost.h"
#include "platform/Engine.h"
#include "state/Controller.h"

namespace game {

void LoadSpace::start() { ShowIcon(GemImage, Controller::Has(Controller::Gems, GemID), ActiveGem, HiddenGem); }

void LoadSpace::frame() {
  // Both totals are needed, and an exact match is enough.
  if (Controller::Weirds >= WeirdReq && Controller::Plats >= PlatReq) {
    if (SecretButton) SecretButton->interactable = true;
    ReqImage.setActive(false);
  }
}

void LoadSpace::Load() {
  if (Controller::SpaceUnlocked) {
    engine().loadScene(LevelID);
  } else {
    // The intro's alien post opens the space world, then loads LevelToLoad.
    engine().loadScene(kSpaceIntroScene);
    // A static carries the wanted level over to the intro scene.
    AlienPost::LevelToLoad = LevelID;
  }
  // The scale belongs to the engine, not the scene, so a slowed or paused value could otherwise
  // carry over.
  engine().time().timeScale = 1;
  MenuMater::ActiveScreen = MenuMater::ActiveLevels;
}

void LoadSpace::Describe(engine::ClassBuilder<LoadSpace>& c) {
  c.setting("ActiveGem", &LoadSpace::ActiveGem)
      .setting("HiddenGem", &LoadSpace::HiddenGem)
      .setting("GemID", &LoadSpace::GemID)
      .range(0, 99)
      .setting("WeirdReq", &LoadSpace::WeirdReq)
      .setting("PlatReq", &LoadSpace::PlatReq)
      .setting("GemImage", &LoadSpace::GemImage)
      .required()
      .setting("ReqImage", &LoadSpace::ReqImage)
      .required()
      .setting("SecretButton", &LoadSpace::SecretButton)
      .required()
      .setting("LevelID", &LoadSpace::LevelID)
      .operation("Load", &LoadSpace::Load);
}

TRICKSHOT_COMPONENT(LoadSpace);

}  // namespace game
