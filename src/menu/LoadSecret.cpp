/*
 * Shows a secret level's finds once at start and polls its unlock flag each frame. Two indexes are
 * in play: GemID picks the gem flag, while Level picks both the horseshoe and the unlock flag.
 */
#include "menu/LoadSecret.h"

#include "menu/Icon.h"
#include "state/Controller.h"

namespace game {

void LoadSecret::start() {
  ShowIcon(GemImage, Controller::Has(Controller::Gems, GemID), ActiveGem, HiddenGem);
  ShowIcon(ShoeImage, Controller::Has(Controller::HorseShoe, Level), ActiveShoe, HiddenShoe);
}

void LoadSecret::frame() {
  // Only ever enables; the locked look must come from the scene, and a button already usable there
  // stays so.
  if (SecretButton && Controller::Has(Controller::UnlockedSecret, Level)) SecretButton->interactable = true;
}

void LoadSecret::Describe(engine::ClassBuilder<LoadSecret>& c) {
  c.setting("ActiveShoe", &LoadSecret::ActiveShoe)
      .setting("HiddenShoe", &LoadSecret::HiddenShoe)
      .setting("ActiveGem", &LoadSecret::ActiveGem)
      .setting("HiddenGem", &LoadSecret::HiddenGem)
      .setting("GemID", &LoadSecret::GemID)
      .range(0, 99)
      .setting("Level", &LoadSecret::Level)
      .range(0, 99)
      .setting("ShoeImage", &LoadSecret::ShoeImage)
      .required()
      .setting("GemImage", &LoadSecret::GemImage)
      .required()
      .setting("SecretButton", &LoadSecret::SecretButton)
      .required();
}

TRICKSHOT_COMPONENT(LoadSecret);

}  // namespace game
