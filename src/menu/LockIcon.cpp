/*
 * Shows the icon just while the button is not interactable, whichever code changed that.
 */
#include "menu/LockIcon.h"

namespace game {

// Sets the icon without waiting for a frame.
void LockIcon::start() { frame(); }

void LockIcon::frame() {
  if (Button) Icon.setActive(!Button->interactable);
}

void LockIcon::Describe(engine::ClassBuilder<LockIcon>& c) {
  c.setting("Button", &LockIcon::Button).required().setting("Icon", &LockIcon::Icon).required();
}

TRICKSHOT_COMPONENT(LockIcon);

}  // namespace game
