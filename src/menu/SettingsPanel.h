// The menu's settings panel: opens over the menu and flips the comfort
// settings (reduced motion, the aim line), which are kept at once in their
// own file, never in the progress record.
#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"
#include "platform/ui/Text.h"

namespace game {

class SettingsPanel : public engine::Component {
 public:
  engine::ObjectRef Panel;  // inactive until opened
  engine::Ref<engine::Text> MotionLabel;
  engine::Ref<engine::Text> AimLineLabel;

  void start() override;
  void Open();
  void Close();
  void ToggleReducedMotion();
  void ToggleAimLine();

  static void Describe(engine::ClassBuilder<SettingsPanel>& c);

 private:
  void show();
};

}  // namespace game
