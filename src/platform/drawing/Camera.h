// The level camera: orthographic, centred on its object; `size` is half the
// visible height in world units. The first active camera draws the level.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Registry.h"

namespace engine {

class Camera : public Component {
 public:
  float size = 10;
  Color background{0.45f, 0.75f, 0.95f, 1};
  // On a screen taller than 9:16 the view keeps to the top edge, with the
  // interface held there, and the extra shows below (a level); otherwise the
  // extra is shared above and below.
  bool keepsToTop = false;
  // A view drawn instead of the camera's own while shownSize > 0 (a level's
  // opening overview, the hold after a win): centre and half-height in world
  // units. Only drawing uses it; input and the game's rules see the camera's own view.
  Vec2 shownCentre;
  float shownSize = 0;
  // A place the drawn view holds on instead of the camera's own (after a
  // win), at the camera's own size. Drawing only, like shownCentre.
  std::optional<Vec2> heldCentre;
  // The level's edges, in world units, that the drawn view stays within: it
  // shows nothing below `bottom` nor past `left` or `right` (a view wider
  // than the level is centred on it). Drawing only, like shownCentre.
  struct Edges {
    float left = 0, right = 0, bottom = 0;
  };
  std::optional<Edges> keepInside;

  // The view a frame draws: the shown one, else the held one, else the
  // camera's own at its drawn place (between the last two physics steps),
  // within keepInside.
  Vec2 drawnCentre() const;
  float drawnSize() const { return shownSize > 0 ? shownSize : size; }
  // How far the drawn view lies from the camera's own drawn place. The
  // camera's children (its sky) go with it, except under a shown view.
  Vec2 drawnOffset() const;

  // A view's centre moved the least that puts the view (half-height `size`, as
  // wide as the portrait canvas allows) inside `edges`.
  static Vec2 KeptInside(Vec2 centre, float size, const Edges& edges);

  static void Describe(ClassBuilder<Camera>& c) {
    // Half the view's height in world units: a view of nothing, or of more than a level spans, is no view.
    c.setting("size", &Camera::size).within(0.01, 10000).setting("background", &Camera::background);
    c.setting("keepsToTop", &Camera::keepsToTop);
  }
};

}  // namespace engine
