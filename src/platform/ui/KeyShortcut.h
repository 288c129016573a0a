// A key of the keyboard that works the button on the same object as a
// pointer would: key down presses it, key up releases it and clicks it.
// "key" is a shortcut name: "Left" (arrow or A), "Right" (arrow or D),
// "Space", "Escape", "R", or any other key by its usual name ("Return", "P");
// "Shift+NAME" is that key with Shift held.
// The key reaches the button only while a pointer at the button's centre
// would, so a panel over the button also shields it from its key.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace engine {

class KeyShortcut : public Component {
 public:
  std::string key;

  static void Describe(ClassBuilder<KeyShortcut>& c) { c.setting("key", &KeyShortcut::key); }
};

}  // namespace engine
