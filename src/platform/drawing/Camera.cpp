/*
 * Picks the drawn view's centre from the shown, held or own place, then moves it within the
 * level's edges when they are set.
 */
#include "platform/drawing/Camera.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"

namespace engine {

Vec2 Camera::drawnCentre() const {
  const Vec2 centre = shownSize > 0 ? shownCentre : heldCentre ? *heldCentre : object().drawnPosition().xy();
  return keepInside ? KeptInside(centre, drawnSize(), *keepInside) : centre;
}

Vec2 Camera::drawnOffset() const { return shownSize > 0 ? Vec2{} : drawnCentre() - object().drawnPosition().xy(); }

Vec2 Camera::KeptInside(Vec2 centre, float size, const Edges& edges) {
  const float halfWidth = size * kCanvasWidth / kCanvasHeight;
  Vec2 c = centre;
  // Centring a narrow level also keeps std::clamp's low bound from passing its high one. Edges 0
  // to 10 with halfWidth 3 turn x = 1 into 3.
  if (edges.right - edges.left <= 2 * halfWidth) c.x = (edges.left + edges.right) / 2;
  else c.x = std::clamp(c.x, edges.left + halfWidth, edges.right - halfWidth);
  c.y = std::max(c.y, edges.bottom + size);
  return c;
}

}  // namespace engine
