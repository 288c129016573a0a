/*
 * Walks the object tree, gathers level sprites and canvas items separately, then sorts each group
 * back to front into a DrawList. Renderer::draw paints that list forwards, while Input collects
 * its own and searches the canvas items backwards, so a press meets the topmost image first.
 * Anchors are applied during the walk from Anchor::Screen, which Renderer::draw sets before
 * collecting, so drawing and hit tests work on moved rectangles.
 */
#include "platform/window/DrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Level sprites use the drawn position and rotation; canvas items, built in add, use the object's
// plain ones.
Placement DrawnPlacement(const Object& o, Vec2 shift) {
  const Vec3 p = o.drawnPosition();
  return {p.xy() + shift, o.drawnRotation(), o.scale(), p.z};
}

struct Collector {
  const Engine& engine;
  DrawList& list;
  struct Keyed {
    int canvasOrder, canvasSeq, order;
    CanvasItem item;
  };
  std::vector<std::pair<int, LevelItem>> level;  // with the renderer's order
  std::vector<Keyed> canvas;
  int seq = 0;

  // `shift`: what the drawn view adds to the objects under the camera that draws it.
  // `anchor`: the nearest one on the way down from the canvas (the canvas's own does not count).
  void visit(const Object& o, const Object* canvasObject, const Canvas* canvas, int canvasSeq, Vec2 shift,
             const Anchor* anchor) {
    // Returning here drops the whole subtree, not just this object.
    if (!o.activeSelf()) return;
    const int mySeq = seq++;
    // A nested canvas takes over from the outer one: items below it are placed and ordered by it,
    // and outer anchors stop applying.
    if (auto* c = o.component<Canvas>()) canvasObject = &o, canvas = c, canvasSeq = mySeq, anchor = nullptr;
    else if (canvas)
      if (auto* a = o.component<Anchor>()) anchor = a;
    // The first camera met wins. The shift is passed down by value, so it reaches only the
    // camera's own object and its descendants, not its siblings.
    if (!list.camera)
      if (auto* cam = o.component<Camera>()) {
        list.camera = cam, list.cameraPosition = o.position().xy();
        shift = cam->drawnOffset();
      }
    for (const auto& comp : o.components()) {
      const Component* c = comp.get();
      if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
        if (!r->visible || !r->sprite) continue;
        if (canvas) add(o, canvasObject, canvas, canvasSeq, anchor, CanvasItem::Kind::Sprite, c, r->order);
        else level.push_back({r->order, {r, DrawnPlacement(o, shift)}});
      } else if (auto* image = dynamic_cast<const Image*>(c)) {
        if (canvas) add(o, canvasObject, canvas, canvasSeq, anchor, CanvasItem::Kind::Image, c, image->order);
      } else if (auto* text = dynamic_cast<const Text*>(c)) {
        if (canvas) add(o, canvasObject, canvas, canvasSeq, anchor, CanvasItem::Kind::Text, c, text->order);
      }
    }
    // Children come after the object's own components, so at equal sort keys the stable sorts
    // leave a parent beneath its children.
    for (ObjectId id : o.children())
      if (const Object* child = engine.get(id)) visit(*child, canvasObject, canvas, canvasSeq, shift, anchor);
  }

  void add(const Object& o, const Object* canvasObject, const Canvas* c, int canvasSeq, const Anchor* anchor,
           CanvasItem::Kind kind, const Component* comp, int order) {
    Vec3 p = o.position() - canvasObject->position();
    CanvasItem item{kind, comp, &o, {p.xy(), o.rotation(), o.scale(), p.z}};
    if (anchor) Apply(*anchor, &anchor->object() == &o, item);
    canvas.push_back({c->order, canvasSeq, order, item});
  }

  // Moves the item with its anchor's edges; the anchor's own image may fill the screen, span it or reach down.
  static void Apply(const Anchor& a, bool own, CanvasItem& item) {
    const ScreenReach& s = Anchor::Screen;
    item.at.position += Anchor::Offset(a.edge);
    if (item.kind != CanvasItem::Kind::Image) return;
    const auto& image = static_cast<const Image&>(*item.component);
    // Fill replaces both position and scale, discarding the offset added above. With the screen
    // reaching 10 units further left and 30 further right, the centre moves to x = 10 and the
    // width grows by 40. The size checks prevent a division by zero.
    if (own && a.fill && image.size.x > 0 && image.size.y > 0) {
      const Vec2 half{kCanvasWidth / 2, kCanvasHeight / 2};
      const float left = -half.x - s.left, right = half.x + s.right, top = half.y + s.top, bottom = -half.y - s.bottom;
      item.at.position = {(left + right) / 2, (top + bottom) / 2};
      item.at.scale = {(right - left) / image.size.x, (top - bottom) / image.size.y};
    } else if (own && a.span && image.size.x > 0) {
      const float left = -kCanvasWidth / 2 - s.left, right = kCanvasWidth / 2 + s.right;
      item.at.position.x = (left + right) / 2;
      item.at.scale.x = (right - left) / image.size.x;
    }
    // Must follow fill and span, since it measures from the final rectangle. An image 100 tall,
    // centred 200 above the screen's bottom, ends 150 above it, so reachDown is 150; one already
    // past the bottom gets 0.
    if (a.reachDown) {
      const float imageBottom = item.at.position.y - std::abs(image.size.y * item.at.scale.y) / 2;
      item.reachDown = std::max(0.0f, imageBottom - (-kCanvasHeight / 2 - s.bottom));
    }
  }
};

}  // namespace

DrawList CollectDrawList(const Engine& engine) {
  DrawList list;
  Collector c{engine, list, {}, {}, 0};
  for (const Object* root : engine.roots()) c.visit(*root, nullptr, nullptr, 0, {}, nullptr);
  if (list.camera) list.drawnCamera = list.camera->drawnCentre(), list.drawnCameraSize = list.camera->drawnSize();
  std::stable_sort(c.level.begin(), c.level.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.at.z > b.second.at.z;
  });
  // Comparing canvasSeq before the item order keeps canvases of equal order from interleaving: an
  // item of order 5 in the earlier canvas still lies under one of order 1 in the later.
  std::stable_sort(c.canvas.begin(), c.canvas.end(), [](const auto& a, const auto& b) {
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
    if (a.canvasSeq != b.canvasSeq) return a.canvasSeq < b.canvasSeq;
    return a.order < b.order;
  });
  list.level.reserve(c.level.size());
  for (auto& l : c.level) list.level.push_back(l.second);
  list.canvas.reserve(c.canvas.size());
  for (auto& k : c.canvas) list.canvas.push_back(k.item);
  return list;
}

// Drawing and pointer mapping both take the lift from here; if they differed, presses would land
// beside what is shown.
float LevelLift(const DrawList& list) {
  return list.camera && list.camera->keepsToTop ? Anchor::LevelLift() : 0;
}

bool ImageContains(const CanvasItem& item, Vec2 p) {
  if (item.kind != CanvasItem::Kind::Image) return false;
  const auto& image = static_cast<const Image&>(*item.component);
  // Turning the point back into the image's frame allows a plain box test. With a half height of
  // 50 and reachDown 150, local y may run from -200 to 50, edges included.
  Vec2 local = Rotate(p - item.at.position, -item.at.rotation);
  Vec2 half{std::abs(image.size.x * item.at.scale.x) / 2, std::abs(image.size.y * item.at.scale.y) / 2};
  return std::abs(local.x) <= half.x && local.y <= half.y && local.y >= -half.y - item.reachDown;
}

Button* ButtonAt(const DrawList& list, Vec2 p) {
  // The button may be unusable; callers check that themselves.
  for (auto it = list.canvas.rbegin(); it != list.canvas.rend(); ++it) {
    if (!ImageContains(*it, p)) continue;
    for (const Object* o = it->object; o; o = o->parent())
      if (auto* b = o->component<Button>()) return b;
    return nullptr;
  }
  return nullptr;
}

bool ButtonCentre(const DrawList& list, const Button& button, Vec2& centre) {
  // The button's own image first, else one of its children's.
  const CanvasItem* found = nullptr;
  for (const auto& item : list.canvas) {
    if (item.kind != CanvasItem::Kind::Image) continue;
    if (item.object == &button.object()) {
      found = &item;
      break;
    }
    // A descendant's image is only provisional: the outer loop goes on, because the button's own
    // image may come later and replaces it. With no image at all, centre is left untouched.
    for (const Object* o = item.object->parent(); o && !found; o = o->parent())
      if (o == &button.object()) found = &item;
  }
  if (found) centre = found->at.position;
  return found != nullptr;
}

}  // namespace engine
