/*
 * Keeps two label texts in step with the flags in engine::Settings. No copy of a flag is held
 * here: a toggle changes the setting first, then show() rebuilds both texts from it.
 */
#include "menu/SettingsPanel.h"

#include <string>

#include "platform/Settings.h"

namespace game {

namespace {
std::string Switch(const char* name, bool on) { return std::string(name) + (on ? ": ON" : ": OFF"); }
}  // namespace

void SettingsPanel::start() { show(); }

// Texts are rebuilt before the panel appears, so it opens with the current flags.
void SettingsPanel::Open() {
  show();
  Panel.setActive(true);
}

void SettingsPanel::Close() { Panel.setActive(false); }

void SettingsPanel::ToggleReducedMotion() {
  engine::Settings::ToggleReducedMotion();
  show();
}

void SettingsPanel::ToggleAimLine() {
  engine::Settings::ToggleAimLine();
  show();
}

void SettingsPanel::show() {
  // A label that is not set is skipped; its toggle still changes the setting.
  if (MotionLabel) MotionLabel->text = Switch("REDUCED MOTION", engine::Settings::reducedMotion);
  if (AimLineLabel) AimLineLabel->text = Switch("AIM LINE", engine::Settings::aimLine);
}

void SettingsPanel::Describe(engine::ClassBuilder<SettingsPanel>& c) {
  c.setting("Panel", &SettingsPanel::Panel).required()
      .setting("MotionLabel", &SettingsPanel::MotionLabel)
      .setting("AimLineLabel", &SettingsPanel::AimLineLabel);
  c.operation("Open", &SettingsPanel::Open)
      .operation("Close", &SettingsPanel::Close)
      .operation("ToggleReducedMotion", &SettingsPanel::ToggleReducedMotion)
      .operation("ToggleAimLine", &SettingsPanel::ToggleAimLine);
}

TRICKSHOT_COMPONENT(SettingsPanel);

}  // namespace game
