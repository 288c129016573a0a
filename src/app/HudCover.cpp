#include "app/HudCover.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "level/KillEnemy.h"
#include "level/LevelObjects.h"
#include "level/LevelOverview.h"
#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteShape.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/window/DrawList.h"
#include "shooting/CameraBounds.h"
#include "shooting/CameraFollow.h"
#include "shooting/MoveAim.h"

namespace app {

namespace {

using engine::Vec2;

constexpr float kSampleStep = 3;      // canvas units between the points tried
constexpr float kCanvasReach = 1e6f;  // past this an object's own grid says nothing of where it paints
// Canvas units an object keeps from an interface image: closer, it seems to touch it.
constexpr float kClearance = 14;

// Cross product whose sign tells on which side of the line from a to b the point lies; zero means
// on the line.
float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside when the three signs do not disagree, so either winding works and edges count as inside.
// For (0,0), (4,0), (0,4) and the point (1,1) the values are 4, 8 and 4: inside.
bool InsideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  const float d1 = Side(a, b, p), d2 = Side(b, c, p), d3 = Side(c, a, p);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Whether the sprite paints the point (its own units): a filled or outlined
// polygon or ellipse, a line, or an SVG picture's rectangle.
bool Paints(const engine::SpriteShape& shape, Vec2 p) {
  for (const engine::ShapePart& part : shape.parts) {
    switch (part.kind) {
      case engine::ShapePart::Kind::Polygon:
        for (size_t i = 0; i + 2 < part.triangles.size(); i += 3)
          if (InsideTriangle(part.points[part.triangles[i]], part.points[part.triangles[i + 1]],
                             part.points[part.triangles[i + 2]], p))
            return true;
        break;
      case engine::ShapePart::Kind::Ellipse: {
        if (part.radii.x <= 0 || part.radii.y <= 0) break;
        const float dx = (p.x - part.centre.x) / part.radii.x, dy = (p.y - part.centre.y) / part.radii.y;
        if (dx * dx + dy * dy <= 1) return true;
        break;
      }
      case engine::ShapePart::Kind::Line: {
        if (part.points.size() < 2) break;
        const Vec2 a = part.points[0], ab = part.points[1] - a;
        const float len2 = engine::Dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(engine::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        if (engine::Distance(p, a + ab * t) <= part.width / 2) return true;
        break;
      }
      case engine::ShapePart::Kind::Svg:
        if (std::abs(p.x - part.centre.x) <= part.radii.x && std::abs(p.y - part.centre.y) <= part.radii.y) return true;
        break;
      case engine::ShapePart::Kind::Text:
        break;
    }
  }
  return false;
}

// A sprite placed on the canvas: `stretch` maps its own units onto canvas units.
struct Placed {
  // Not owned: it points into the caller's shape cache and must not outlive it.
  const engine::SpriteShape* shape;
  Vec2 centre, stretch;
  float degrees;
  // Works backwards from the canvas to the sprite's own units: undoes the offset, then the
  // rotation, then the stretch. A stretch of zero would divide by zero and shows nothing anyway.
  bool paints(Vec2 canvas) const {
    if (stretch.x == 0 || stretch.y == 0) return false;
    const Vec2 local = engine::Rotate(canvas - centre, -degrees);
    return Paints(*shape, {local.x / stretch.x, local.y / stretch.y});
  }
  // Uses the larger stretch, so the value holds at any rotation: radius 2 stretched by 30 and 45
  // gives 90.
  float reach() const { return shape->radius * std::max(std::abs(stretch.x), std::abs(stretch.y)); }
};

// Whether the interface image paints the point or within kClearance of it
// (tried on a ring around it: the images are far larger than the clearance).
bool NearHud(const Placed& hud, Vec2 p) {
  if (hud.paints(p)) return true;
  constexpr int kRing = 16;
  for (int i = 0; i < kRing; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kRing;
    if (hud.paints(p + Vec2{std::cos(a), std::sin(a)} * kClearance)) return true;
  }
  return false;
}

bool Overlap(const Placed& object, const Placed& hud) {
  // Only where both may paint, on the canvas: an object far away or very
  // large costs no more than the interface image it is held against.
  const float r = object.reach(), h = hud.reach() + kClearance;
  const float left = std::max({object.centre.x - r, hud.centre.x - h, -engine::kCanvasWidth / 2});
  const float right = std::min({object.centre.x + r, hud.centre.x + h, engine::kCanvasWidth / 2});
  const float bottom = std::max({object.centre.y - r, hud.centre.y - h, -engine::kCanvasHeight / 2});
  const float top = std::min({object.centre.y + r, hud.centre.y + h, engine::kCanvasHeight / 2});
  if (!(left <= right && bottom <= top)) return false;  // apart, or not finite
  // The points of the object's own grid (from its lower left corner) that
  // fall in there; an object far larger than the canvas has its grid start there.
  const Vec2 corner = r < kCanvasReach ? Vec2{object.centre.x - r, object.centre.y - r} : Vec2{left, bottom};
  const int firstColumn = static_cast<int>(std::ceil((left - corner.x) / kSampleStep));
  const int lastColumn = static_cast<int>(std::floor((right - corner.x) / kSampleStep));
  const int firstRow = static_cast<int>(std::ceil((bottom - corner.y) / kSampleStep));
  const int lastRow = static_cast<int>(std::floor((top - corner.y) / kSampleStep));
  for (int j = firstRow; j <= lastRow; ++j)
    for (int i = firstColumn; i <= lastColumn; ++i) {
      const Vec2 at{corner.x + i * kSampleStep, corner.y + j * kSampleStep};
      if (object.paints(at) && NearHud(hud, at)) return true;
    }
  return false;
}

// The box of what the object paints, in canvas units.
struct PaintedBox {
  float left, right, bottom, top;
  void add(const PaintedBox& b) {
    left = std::min(left, b.left), right = std::max(right, b.right);
    bottom = std::min(bottom, b.bottom), top = std::max(top, b.top);
  }
};

std::optional<PaintedBox> PaintedBoxOf(const Placed& object) {
  const float r = std::min(object.reach(), engine::kCanvasHeight);  // larger, it is in no row
  std::optional<PaintedBox> box;
  for (float y = object.centre.y - r; y <= object.centre.y + r; y += kSampleStep)
    for (float x = object.centre.x - r; x <= object.centre.x + r; x += kSampleStep)
      if (object.paints({x, y})) {
        if (box)
          box->add({x, x, y, y});
        else
          box = PaintedBox{x, x, y, y};
      }
  return box;
}

struct View {
  Vec2 centre;
  float size;
  const char* where;
};

// The views the camera rests in with the interface showing, as drawn (kept
// within the level's edges): its own as loaded and where it settles on its
// follower at the start; for an enemy that takes more than one hit, the view
// at the enemy's height, where it settles after the first; and the overview
// of the whole level, when that is taller than the camera's own view. While it
// follows a shot everything slides past the interface: no view of those counts.
std::vector<View> RestingViews(const engine::Engine& e, const engine::DrawList& list) {
  const engine::Camera& camera = *list.camera;
  const auto* bounds = camera.object().component<game::CameraBounds>();
  auto kept = [&](Vec2 centre, float size) {
    return bounds ? engine::Camera::KeptInside(centre, size, bounds->edges()) : centre;
  };
  std::vector<View> views;
  auto add = [&](Vec2 centre, float size, const char* where) {
    const Vec2 c = kept(centre, size);
    for (const View& v : views)
      if (engine::Distance(v.centre, c) < 1e-3f && std::abs(v.size - size) < 1e-3f) return;
    views.push_back({c, size, where});
  };
  Vec2 start = list.cameraPosition, enemy = start;
  bool enemyView = false;
  if (const auto* follow = e.findFirst<game::CameraFollow>()) {
    const engine::Object* rig = follow->Camera.get();
    const Vec2 target = follow->object().position().xy();
    if (rig) start += target - rig->position().xy();
    const engine::Object* at = follow->EnemyPosition.get();
    const auto* foe = e.findFirst<game::KillEnemy>();
    if (rig && at && foe && foe->StartHP > 1) {
      enemy = start + Vec2{0, at->position().y - target.y};
      enemyView = true;
    }
  }
  add(list.cameraPosition, camera.size, "");
  add(start, camera.size, "");
  if (enemyView) add(enemy, camera.size, " once the enemy is hit");
  if (const auto* overview = camera.object().component<game::LevelOverview>()) {
    const game::WholeLevelView whole = overview->wholeView();
    if (whole.glides) add({list.cameraPosition.x, whole.centreY}, whole.size, " in the overview");
  }
  return views;
}

const engine::Object& RootOf(const engine::Object& o) {
  const engine::Object* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}

}  // namespace

std::vector<std::string> HudCoverWarnings(const engine::Engine& e, const std::string& file) {
  if (!e.findFirst<game::MoveAim>()) return {};  // not a level
  const engine::DrawList list = engine::CollectDrawList(e);
  if (!list.camera) return {};
  engine::SpriteShapeCache shapes;

  struct Hud {
    const engine::Object* object;
    Placed placed;
  };
  std::vector<Hud> hud;
  // The top row: from the screen's top edge down to the lowest of the images
  // held to it, and the clearance below. An object on screen whose middle
  // lies in it reads as a piece of the interface, even between the pieces.
  std::optional<float> rowBottom;
  std::vector<std::pair<const engine::Object*, float>> rowPieces;  // and where each stands across
  for (const engine::CanvasItem& item : list.canvas) {
    if (item.kind != engine::CanvasItem::Kind::Image) continue;
    const auto& image = static_cast<const engine::Image&>(*item.component);
    if (image.color.a <= 0 || !image.shownSprite()) continue;
    const engine::SpriteShape& shape = shapes.get(image.shownSprite());
    Vec2 stretch{shape.size.x > 0 ? image.size.x * item.at.scale.x / shape.size.x : 0,
                 shape.size.y > 0 ? image.size.y * item.at.scale.y / shape.size.y : 0};
    hud.push_back({item.object, {&shape, item.at.position, stretch, item.at.rotation}});
    if (const engine::Anchor* a = engine::Anchor::Nearest(*item.object); a && a->edge.y > 0) {
      const float bottom = item.at.position.y - std::abs(image.size.y * item.at.scale.y) / 2 - kClearance;
      rowBottom = std::min(rowBottom.value_or(bottom), bottom);
      rowPieces.push_back({item.object, item.at.position.x});
    }
  }

  const std::vector<View> views = RestingViews(e, list);

  struct Cover {
    const engine::Object* hud;
    const char* where;
    bool inRow;  // in the top row (its middle), beside the pieces rather than under one
  };
  std::map<const engine::Object*, Cover> covered;  // level object -> the interface over it
  std::vector<const engine::Object*> order;
  const std::vector<const engine::Object*> own = game::LevelOwnRoots(e);
  for (const View& view : views) {
    // Canvas units per world unit in this view.
    const float unit = engine::kCanvasHeight / (2 * std::max(1e-4f, view.size));
    std::map<const engine::Object*, PaintedBox> painted;  // the box of all each object paints
    std::vector<const engine::Object*> paintedOrder;
    for (const engine::LevelItem& item : list.level) {
      const engine::Object& root = RootOf(item.renderer->object());
      if (std::find(own.begin(), own.end(), &root) == own.end() || covered.count(&root)) continue;
      const Placed placed{&shapes.get(item.renderer->sprite),
                          (item.at.position - view.centre) * unit,
                          {(item.renderer->flipX ? -item.at.scale.x : item.at.scale.x) * unit, item.at.scale.y * unit},
                          item.at.rotation};
      for (const Hud& h : hud)
        if (Overlap(placed, h.placed)) {
          covered[&root] = {h.object, view.where, false};
          order.push_back(&root);
          break;
        }
      if (!rowBottom) continue;
      if (const auto box = PaintedBoxOf(placed)) {
        const auto [at, fresh] = painted.emplace(&root, *box);
        if (fresh)
          paintedOrder.push_back(&root);
        else
          at->second.add(*box);
      }
    }
    for (const engine::Object* root : paintedOrder)
      if (const PaintedBox& box = painted.at(root);
          !covered.count(root) && (box.bottom + box.top) / 2 >= *rowBottom && box.top <= engine::kCanvasHeight / 2) {
        // Named after the piece of the row nearest to it.
        const float across = (box.left + box.right) / 2;
        const auto nearest = std::min_element(rowPieces.begin(), rowPieces.end(), [&](const auto& a, const auto& b) {
          return std::abs(a.second - across) < std::abs(b.second - across);
        });
        covered[root] = {nearest->first, view.where, true};
        order.push_back(root);
      }
  }
  std::vector<std::string> warnings;
  for (const engine::Object* o : order)
    warnings.push_back(file + ": " + o->path() +
                       (covered[o].inRow ? ": starts in the interface's top row" : ": starts under the interface") +
                       covered[o].where + " (" + covered[o].hud->path() + ")");
  return warnings;
}

}  // namespace app
