#include "platform/ui/Button.h"

#include "platform/Object.h"

namespace engine {

bool Button::usable() const { return interactable && object().active(); }

void Button::click() {
  if (usable()) RunBindings(onClick);
}

void Button::press() {
  if (!usable()) return;
  pressed = true;
  RunBindings(onPress);
}

void Button::release() {
  pressed = false;  // even when no longer usable, so it is not drawn held down later
  if (!usable()) return;
  RunBindings(onRelease);
}

void Button::Describe(ClassBuilder<Button>& c) {
  c.setting("interactable", &Button::interactable)
      .setting("onClick", &Button::onClick)
      .setting("onPress", &Button::onPress)
      .setting("onRelease", &Button::onRelease);
}

TRICKSHOT_COMPONENT(Button);

}  // namespace engine
