// A UI button: click, press (pointer down) and release (pointer up)
// bindings, run only while the button is interactable and active.
#pragma once

#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick, onPress, onRelease;
  bool pressed = false;  // held down right now (drawn pressed)
  bool clickSound = true;  // a click plays ClickSound; off where the click makes its own (the fire button)
  // The click of every button that has clickSound on; empty: silent.
  static inline SoundRef ClickSound;

  void click();
  void press();
  void release();
  bool usable() const;

  static void Describe(ClassBuilder<Button>& c);
};

}  // namespace engine
