/*
 * Connects the settings buttons to the engine's settings and to the transfer of the save file. A
 * toggle changes the setting first, then show rewrites both labels from the stored values. Export
 * finishes within its call, while import spans frames: ImportProgress asks the page for a file,
 * and frame polls for it and passes it to SaveTransfer.
 */
#include "menu/SettingsPanel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Page.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "state/Autosave.h"
#include "state/SaveSystem.h"
#include "state/SaveTransfer.h"

namespace game {

namespace {
// With "AIM LINE" and true this gives "AIM LINE: ON".
std::string Switch(const char* name, bool on) { return std::string(name) + (on ? ": ON" : ": OFF"); }
}  // namespace

void SettingsPanel::start() {
  show();
  engine::page::Tell("menuShown");  // a page waits for the menu to invite the player to install
}

void SettingsPanel::Open() {
  show();
  Panel.setActive(true);
}

void SettingsPanel::Close() {
  Panel.setActive(false);
  // Clears the last result, so the panel does not open again with an old message.
  tell("");
}

void SettingsPanel::ToggleReducedMotion() {
  engine::Settings::ToggleReducedMotion();
  show();
}

void SettingsPanel::ToggleAimLine() {
  engine::Settings::ToggleAimLine();
  show();
}

void SettingsPanel::ExportProgress() {
  if (!engine::page::Present()) {
    tell("Your progress is the file player.kys in\n" + engine::DataFolder());
    return;
  }
  // Must run before the existence check and the download, since both look at the file on disk.
  Autosave::Settle();  // the file holds everything earned so far
  const std::string save = SaveSystem::SavePath();
  if (!engine::FileExists(save)) {
    tell("No progress to export yet");
    return;
  }
  tell(engine::page::OfferDownload(save, "player.kys") ? "Progress downloaded as player.kys"
                                                       : "Progress could not be exported");
}

void SettingsPanel::ImportProgress() {
  if (!engine::page::Present()) {
    tell("To bring progress from elsewhere, start the game\nwith --import-save FILE");
    return;
  }
  tell("Choose a player.kys file");
  engine::page::ChooseFile();
}

void SettingsPanel::frame() {
  auto chosen = engine::page::TakeChosenFile();
  if (!chosen) return;
  const SaveTransfer::Result result = SaveTransfer::Import(*chosen);
  engine::Log::Write(result.line);
  // A refused file leaves the scene running, so the reason can stand in the panel's own line.
  if (!result.imported) {
    tell(result.line);
    return;
  }
  // The menu starts again from the progress taken in; the notice says what happened.
  SaveSystem::ShowNotice(result.line);
  // The scene's labels start afresh here, which is why the result went to SaveSystem and not to
  // TransferLine.
  engine().loadScene(engine().activeSceneIndex());
}

void SettingsPanel::tell(const std::string& line) {
  // TransferLine and the two labels are not required settings, so each is tested before use.
  if (TransferLine) TransferLine->text = line;
}

void SettingsPanel::show() {
  if (MotionLabel) MotionLabel->text = Switch("REDUCED MOTION", engine::Settings::reducedMotion);
  if (AimLineLabel) AimLineLabel->text = Switch("AIM LINE", engine::Settings::aimLine);
}

void SettingsPanel::Describe(engine::ClassBuilder<SettingsPanel>& c) {
  c.setting("Panel", &SettingsPanel::Panel).required()
      .setting("MotionLabel", &SettingsPanel::MotionLabel)
      .setting("AimLineLabel", &SettingsPanel::AimLineLabel)
      .setting("TransferLine", &SettingsPanel::TransferLine);
  c.operation("Open", &SettingsPanel::Open)
      .operation("Close", &SettingsPanel::Close)
      .operation("ToggleReducedMotion", &SettingsPanel::ToggleReducedMotion)
      .operation("ToggleAimLine", &SettingsPanel::ToggleAimLine)
      .operation("ExportProgress", &SettingsPanel::ExportProgress)
      .operation("ImportProgress", &SettingsPanel::ImportProgress);
}

TRICKSHOT_COMPONENT(SettingsPanel);

}  // namespace game
