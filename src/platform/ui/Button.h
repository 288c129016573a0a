// A UI button: click, press (pointer down) and release (pointer up)
// bindings, run only while the button is interactable and active.
#pragma once

#include <vector>

#include "platform/Binding.h"
#include "platform/Component.h"
#include "platform/Registry.h"

namespace engine {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick, onPress, onRelease;
  bool pressed = false;  // held down right now (drawn pressed)

  void click();
  void press();
  void release();
  bool usable() const;

  static void Describe(ClassBuilder<Button>& c);
};

}  // namespace engine
