/*
 * Draws the notice text held by SaveSystem and dismisses it by a press and release on the bar;
 * held_ carries the press between pointer calls and darkens the bar meanwhile.
 */
#include "menu/SaveNotice.h"

#include <cmath>

#include "platform/Engine.h"
#include "state/SaveSystem.h"

namespace game {

bool SaveNotice::On(engine::Vec2 p) {
  // Edges count as inside: x from -360 to 360, y from 568 to 640.
  return std::abs(p.x - kCentre.x) <= kSize.x / 2 && std::abs(p.y - kCentre.y) <= kSize.y / 2;
}

bool SaveNotice::overlayShowing() const {
  return engine_.activeSceneIndex() == kMenuScene && SaveSystem::Notice().has_value();
}

void SaveNotice::drawOverlay(engine::CanvasPainter& painter) {
  const auto notice = SaveSystem::Notice();
  if (!notice) return;
  painter.fillRect(kCentre, kSize, held_ ? engine::Color{0.45f, 0.12f, 0.1f, 0.95f} : engine::Color{0.6f, 0.16f, 0.12f, 0.95f});
  painter.text(*notice, {kCentre.x - 40, kCentre.y}, {kSize.x - 110, kSize.y}, 22, {1, 1, 1, 1}, "left");
  painter.text("OK", {kCentre.x + kSize.x / 2 - 45, kCentre.y}, {70, kSize.y}, 30, {1.0f, 0.85f, 0.3f, 1}, "center",
               engine::FontFace::Display);
}

bool SaveNotice::overlayPointer(engine::Vec2 p, bool down) {
  // Like a button: down and up both on the notice.
  const bool on = On(p);
  if (down) {
    held_ = on;
  } else {
    // A press that slides off before the release keeps the notice.
    if (held_ && on) SaveSystem::DismissNotice();
    held_ = false;
  }
  return on;
}

}  // namespace game
