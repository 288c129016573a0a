#include "menu/MuteButton.h"

#include "state/Controller.h"

namespace game {

void MuteButton::start() {
  Muted = Controller::Muted;
  show();
}

void MuteButton::Mute() {
  Muted = !Muted;
  Controller::Muted = Muted;
  show();
}

void MuteButton::show() {
  size_t index = Muted ? 0 : 1;
  // A list shorter than two leaves the image as it is rather than reading past it.
  if (ButtonImage && index < Buttons.size()) ButtonImage->sprite = Buttons[index];
}

void MuteButton::Describe(engine::ClassBuilder<MuteButton>& c) {
  c.setting("Buttons", &MuteButton::Buttons)
      .setting("ButtonImage", &MuteButton::ButtonImage)
      .required()
      .operation("Mute", &MuteButton::Mute);
}

TRICKSHOT_COMPONENT(MuteButton);

}  // namespace game
