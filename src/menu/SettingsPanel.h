// The menu's settings panel: opens over the menu and flips the comfort
// settings (reduced motion, the aim line), which are kept at once in their
// own file, never in the progress record. It also moves progress between
// devices: in a browser, "Export progress" downloads the save file and
// "Import progress" takes one the player chooses; on the desktop they tell
// where the save file is and how to start the game with another.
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
  engine::Ref<engine::Text> TransferLine;  // what an export or import did

  void start() override;
  void frame() override;
  void Open();
  void Close();
  void ToggleReducedMotion();
  void ToggleAimLine();
  void ExportProgress();
  void ImportProgress();

  static void Describe(engine::ClassBuilder<SettingsPanel>& c);

 private:
  void show();
  void tell(const std::string& line);
};

}  // namespace game
