// A padlock over a level button while the button is locked: the icon object
// is shown exactly while the button is not interactable, so it goes away in
// the frame in which the level select unlocks the button.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Button.h"

namespace game {

class LockIcon : public engine::Component {
 public:
  engine::Ref<engine::Button> Button;
  engine::ObjectRef Icon;  // not this object: once hidden, it would get no frame to come back

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<LockIcon>& c);
};

}  // namespace game
