/*
 * Rewrites the label each frame, so a purchase shows without any notification.
 */
#include "menu/GoldUI.h"

#include <string>

#include "state/Controller.h"

namespace game {

void GoldUI::frame() {
  if (Gold) Gold->text = "= " + std::to_string(Controller::GoldAmmount);
}

TRICKSHOT_COMPONENT(GoldUI);

}  // namespace game
