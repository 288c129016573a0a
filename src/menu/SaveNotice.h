// A one-line notice across the top of the menu about a save file the game
// could not use (it was damaged and moved aside, or cannot be read); see
// SaveSystem::Notice. It stays until the player taps it; pointers elsewhere
// and keys go on to the menu.
#pragma once

#include "platform/Math.h"
#include "platform/ui/Overlay.h"

namespace engine {
class Engine;
}

namespace game {

class SaveNotice : public engine::Overlay {
 public:
  // The menu's build index: the notice shows there only.
  static constexpr int kMenuScene = 0;
  static constexpr engine::Vec2 kCentre{0, 604};
  static constexpr engine::Vec2 kSize{720, 72};

  explicit SaveNotice(const engine::Engine& engine) : engine_(engine) {}

  bool overlayShowing() const override;
  void drawOverlay(engine::CanvasPainter& painter) override;
  bool overlayPointer(engine::Vec2 canvasPoint, bool down) override;
  bool overlayKey(const std::string& /*key*/, bool /*down*/) override { return false; }

  static bool On(engine::Vec2 canvasPoint);

 private:
  const engine::Engine& engine_;
  bool held_ = false;
};

}  // namespace game
