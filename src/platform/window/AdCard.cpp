/*
 * Draws the advert card from the service's current state on each call and turns pointer and key
 * input into a skip.
 */
#include "platform/window/AdCard.h"

#include <cmath>

#include "platform/ui/Canvas.h"

namespace engine {

namespace {
constexpr Color kCover{0.06f, 0.07f, 0.1f, 0.96f};
constexpr Color kPanel{0.16f, 0.2f, 0.3f, 1};
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1};
constexpr Color kText{1, 1, 1, 1};
constexpr Color kDim{0.6f, 0.65f, 0.75f, 1};
}  // namespace

// The border counts as a hit: x from -170 to 170 and y from -485 to -375.
bool AdCard::OnSkip(Vec2 p) {
  return std::abs(p.x - kSkipCentre.x) <= kSkipSize.x / 2 && std::abs(p.y - kSkipCentre.y) <= kSkipSize.y / 2;
}

void AdCard::drawOverlay(CanvasPainter& painter) {
  const auto& card = ads_.card();
  if (!card) return;
  // Later shapes cover earlier ones, so the full-canvas cover has to come first and the panel
  // before its texts.
  painter.fillRect({0, 0}, {kCanvasWidth, kCanvasHeight}, kCover);
  painter.fillRect({0, 120}, {600, 640}, kPanel);
  painter.fillRect({0, 430}, {600, 12}, kAccent);
  painter.text(card->testMode ? "Test advert" : "Advert", {0, 350}, {560, 80}, 56, kText, "center", FontFace::Display);
  painter.text(card->placement, {0, 270}, {560, 50}, 32, kDim);
  // Rounded up, so 4.2 shows 5 and 0 appears only once no time is left; a negative rest counts as
  // 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, card->secondsLeft)));
  painter.text(std::to_string(seconds), {0, 60}, {560, 260}, 220, kAccent, "center", FontFace::Display);
  painter.text(seconds == 1 ? "second left" : "seconds left", {0, -110}, {560, 60}, 40, kDim);
  if (card->skipAllowed) {
    Color button = skipHeld_ ? Color{0.75f, 0.58f, 0.15f, 1} : kAccent;
    painter.fillRect(kSkipCentre, kSkipSize, button);
    painter.text("Skip", kSkipCentre, kSkipSize, 52, {0.1f, 0.1f, 0.12f, 1}, "center", FontFace::Display);
  } else {
    painter.text("Skip soon", kSkipCentre, kSkipSize, 40, kDim);
  }
}

bool AdCard::overlayPointer(Vec2 p, bool down) {
  if (down) {
    skipHeld_ = OnSkip(p);
  } else {
    // Like a button: down and up both on the skip control.
    if (skipHeld_ && OnSkip(p)) ads_.skip();
    // Cleared on every lift, so a press that slid off the control cannot skip with a later one.
    skipHeld_ = false;
  }
  return true;
}

// Escape acts on key up, as the pointer does on its lift.
bool AdCard::overlayKey(const std::string& key, bool down) {
  if (!down && key == "Escape") ads_.skip();
  return true;
}

}  // namespace engine
