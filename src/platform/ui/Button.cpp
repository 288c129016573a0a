/*
 * Gates a button's three actions on usable(): each runs its list of bindings only while the button
 * can be worked. press() and release() also keep the pressed flag, which click() leaves alone.
 */
#include "platform/ui/Button.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine {

namespace {
constexpr float kClickVolume = 0.6f;
}

bool Button::usable() const { return interactable && object().active(); }

void Button::click() {
  if (!usable()) return;
  // Plays before the bindings run, so nothing they change can silence this click.
  if (clickSound && ClickSound) engine().audio().play(ClickSound, kClickVolume, engine().frameCount());
  RunBindings(onClick);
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

// pressed is left out because it is run-time state.
void Button::Describe(ClassBuilder<Button>& c) {
  c.setting("interactable", &Button::interactable)
      .setting("clickSound", &Button::clickSound)
      .setting("onClick", &Button::onClick)
      .setting("onPress", &Button::onPress)
      .setting("onRelease", &Button::onRelease);
}

TRICKSHOT_COMPONENT(Button);

}  // namespace engine
