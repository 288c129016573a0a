#include "app/GameServices.h"

#include <memory>

#include "editor/RecordGuard.h"
#include "runner/AdCommands.h"
#include "runner/KeyCommands.h"
#include "runner/Runner.h"
#include "runner/TouchCommands.h"
#include "platform/Engine.h"
#include "platform/ads/LocalAdService.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ads/ScriptedAdService.h"
#include "state/Autosave.h"
#include "state/Controller.h"
#include "state/SaveSystem.h"

namespace app {

void InstallGameServices(engine::Engine& engine) {
  game::Autosave::Install(engine);
  editor::RecordGuard::Install(engine);  // an own level never changes the record
  engine::Settings::Load();
  engine::Button::ClickSound = engine.content().findSound("ButtonClick");
  // Headless runs drive the adverts from the script; a window shows local ones.
  if (!engine.ads()) {
    if (engine.headless()) engine.setAds(std::make_unique<engine::ScriptedAdService>());
    else engine.setAds(std::make_unique<engine::LocalAdService>());
  }
}

void AddGameCommands(runner::Runner& runner, engine::Engine& engine) {
  runner.addCommand("save", "save", [](const auto& a, std::string& why) {
    if (!a.empty()) return why = "save takes no words", false;
    // As a purchase writes it: the whole record, through the save system, then
    // waits until it is on disk.
    if (!game::SaveSystem::SavePlayer(nullptr) || !game::Autosave::Settle())
      return why = "the save file could not be written (see log)", false;
    return true;
  });
  runner.addCommand("loadsave", "loadsave", [](const auto& a, std::string& why) {
    if (!a.empty()) return why = "loadsave takes no words", false;
    game::Controller::LoadPlayer();
    return true;
  });
  runner::AddAdCommands(runner, engine);
  runner::AddTouchCommands(runner, engine);
  runner::AddKeyCommands(runner, engine);
}

}  // namespace app
