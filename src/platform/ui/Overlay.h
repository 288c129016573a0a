// Something drawn over the whole game and its interface, such as the advert
// service's count-down card. It is not a scene object, so it survives scene
// loads and stays out of the runner's dumps. Window mode draws every overlay
// that is showing after the canvases and gives it the pointer and the keys
// first. No SDL here: an overlay can be built and tested headless.
#pragma once

#include <string>

#include "platform/Content.h"
#include "platform/Math.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Fonts.h"

namespace engine {

// Drawing on the interface canvas: 720 x 1280 units, origin at the centre, y up.
class CanvasPainter {
 public:
  virtual ~CanvasPainter() = default;
  virtual void fillRect(Vec2 centre, Vec2 size, Color color) = 0;
  // The sprite stretched to `size` (its own "size" maps onto it).
  virtual void sprite(const SpriteRef& sprite, Vec2 centre, Vec2 size, Color color) = 0;
  // One or more lines wrapped to `box.x`, centred vertically in the box;
  // align is "left", "center" or "right".
  virtual void text(const std::string& text, Vec2 centre, Vec2 box, float fontSize, Color color,
                    const std::string& align = "center", FontFace face = FontFace::Sans) = 0;
};

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool overlayShowing() const = 0;
  virtual void drawOverlay(CanvasPainter& painter) = 0;
  // Pointer down (true) or up (false) at a canvas point while showing. Return
  // true to keep it from the game (a card that covers the screen does).
  virtual bool overlayPointer(Vec2 /*canvasPoint*/, bool /*down*/) { return true; }
  // A key by its shortcut name ("Escape", "Space", "R", ...) while showing;
  // return true to keep it from the game.
  virtual bool overlayKey(const std::string& /*key*/, bool /*down*/) { return true; }
};

}  // namespace engine
