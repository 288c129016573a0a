// The local advert service's count-down card, drawn over everything while an
// advert plays: a dark cover, the placement's title, the seconds left and a
// skip control once skipping is allowed (pointer on it, or Escape). The card
// keeps every pointer and key from the game while it shows.
#pragma once

#include "platform/ads/LocalAdService.h"
#include "platform/ui/Overlay.h"

namespace engine {

class AdCard : public Overlay {
 public:
  explicit AdCard(LocalAdService& ads) : ads_(ads) {}

  bool overlayShowing() const override { return ads_.card().has_value(); }
  void drawOverlay(CanvasPainter& painter) override;
  bool overlayPointer(Vec2 canvasPoint, bool down) override;
  bool overlayKey(const std::string& key, bool down) override;

  // The skip control on the canvas.
  static constexpr Vec2 kSkipCentre{0, -430};
  static constexpr Vec2 kSkipSize{340, 110};
  static bool OnSkip(Vec2 canvasPoint);

 private:
  LocalAdService& ads_;
  bool skipHeld_ = false;
};

}  // namespace engine
