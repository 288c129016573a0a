#include "app/HudCover.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/window/DrawList.h"
#include "level/LevelObjects.h"
#include "level/LevelOverview.h"
#include "shooting/MoveAim.h"

namespace app {

namespace {

using engine::Vec2;

constexpr float kSampleStep = 3;  // canvas units between the points tried
constexpr float kCanvasReach = 1e6f;  // past this an object's own grid says nothing of where it paints

float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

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
  const engine::SpriteShape* shape;
  Vec2 centre, stretch;
  float degrees;
  bool paints(Vec2 canvas) const {
    if (stretch.x == 0 || stretch.y == 0) return false;
    const Vec2 local = engine::Rotate(canvas - centre, -degrees);
    return Paints(*shape, {local.x / stretch.x, local.y / stretch.y});
  }
  float reach() const { return shape->radius * std::max(std::abs(stretch.x), std::abs(stretch.y)); }
};

bool Overlap(const Placed& object, const Placed& hud) {
  // Only where both may paint, on the canvas: an object far away or very
  // large costs no more than the interface image it is held against.
  const float r = object.reach(), h = hud.reach();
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
      if (object.paints(at) && hud.paints(at)) return true;
    }
  return false;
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
  for (const engine::CanvasItem& item : list.canvas) {
    if (item.kind != engine::CanvasItem::Kind::Image) continue;
    const auto& image = static_cast<const engine::Image&>(*item.component);
    if (image.color.a <= 0 || !image.shownSprite()) continue;
    const engine::SpriteShape& shape = shapes.get(image.shownSprite());
    Vec2 stretch{shape.size.x > 0 ? image.size.x * item.at.scale.x / shape.size.x : 0,
                 shape.size.y > 0 ? image.size.y * item.at.scale.y / shape.size.y : 0};
    hud.push_back({item.object, {&shape, item.at.position, stretch, item.at.rotation}});
  }

  // The views a level starts in: the overview of the whole level, when it is
  // taller than the camera's own view, and the camera's own.
  struct View {
    Vec2 centre;
    float size;
    const char* where;
  };
  std::vector<View> views{{list.cameraPosition, list.camera->size, ""}};
  if (const auto* overview = list.camera->object().component<game::LevelOverview>()) {
    const game::WholeLevelView whole = overview->wholeView();
    if (whole.glides) views.push_back({{list.cameraPosition.x, whole.centreY}, whole.size, " in the overview"});
  }

  struct Cover {
    const engine::Object* hud;
    const char* where;
  };
  std::map<const engine::Object*, Cover> covered;  // level object -> the interface over it
  std::vector<const engine::Object*> order;
  const std::vector<const engine::Object*> own = game::LevelOwnRoots(e);
  for (const View& view : views) {
    // Canvas units per world unit in this view.
    const float unit = engine::kCanvasHeight / (2 * std::max(1e-4f, view.size));
    for (const engine::LevelItem& item : list.level) {
      const engine::Object& root = RootOf(item.renderer->object());
      if (std::find(own.begin(), own.end(), &root) == own.end() || covered.count(&root)) continue;
      const Placed placed{&shapes.get(item.renderer->sprite), (item.at.position - view.centre) * unit,
                          {(item.renderer->flipX ? -item.at.scale.x : item.at.scale.x) * unit, item.at.scale.y * unit},
                          item.at.rotation};
      for (const Hud& h : hud)
        if (Overlap(placed, h.placed)) {
          covered[&root] = {h.object, view.where};
          order.push_back(&root);
          break;
        }
    }
  }
  std::vector<std::string> warnings;
  for (const engine::Object* o : order)
    warnings.push_back(file + ": " + o->path() + ": starts under the interface" + covered[o].where + " (" +
                       covered[o].hud->path() + ")");
  return warnings;
}

}  // namespace app
