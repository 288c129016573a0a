/*
 * Reads a sprite definition into drawable parts without drawing them. ParseSpriteShape settles the
 * size first, since the default stroke and text height derive from it, then adds the body, the
 * details in their order, the covering radius and the motion. A part is built on the side and
 * joins the shape only once it is complete; problems go to the shape's own error list and parsing
 * goes on. Boxes and polygons both pass through Triangulate and so end up in the same form.
 * SpriteShapeCache keeps the results and logs their errors.
 */
#include "platform/drawing/SpriteShape.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/drawing/SvgRaster.h"

namespace engine {

// Cuts off one convex corner at a time until a single triangle is left. `ring` holds the remaining
// indexes counter-clockwise, so a positive Cross marks a convex corner. For a counter-clockwise
// box, corner 0 goes first as (3, 0, 1), and 1, 2, 3 remain as the last triangle. More than 65535
// points are refused because the indexes have 16 bits.
std::vector<uint16_t> Triangulate(const std::vector<Vec2>& polygon) {
  const size_t n = polygon.size();
  std::vector<uint16_t> out;
  if (n < 3 || n > 65535) return out;
  const float area = SignedArea2(polygon);
  if (std::abs(area) < 1e-12f) return out;
  // Work counter-clockwise; indices still point into the caller's order.
  std::vector<uint16_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint16_t>(area > 0 ? i : n - 1 - i);
  out.reserve((n - 2) * 3);
  // Counts the corners refused in a row and returns to 0 with each ear. Once it passes the ring's
  // size, every corner has been tried in vain and the loop would not end by itself.
  size_t guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    const size_t m = ring.size();
    if (guard++ > m) return {};  // no ear left: the outline crosses itself
    const size_t ip = (i + m - 1) % m, in = (i + 1) % m;
    Vec2 a = polygon[ring[ip]], b = polygon[ring[i]], c = polygon[ring[in]];
    bool ear = Cross(a, b, c) > 0;
    for (size_t k = 0; ear && k < m; ++k) {
      if (k == ip || k == i || k == in) continue;
      Vec2 p = polygon[ring[k]];
      // A point that coincides with a corner, as where an outline touches itself, must not block
      // the ear.
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    if (!ear) {
      i = (i + 1) % m;
      continue;
    }
    out.insert(out.end(), {ring[ip], ring[i], ring[in]});
    ring.erase(ring.begin() + static_cast<long>(i));
    guard = 0;
    // After the erase `i` already stands at the next corner, so it needs wrapping only when the
    // last entry went.
    if (i >= ring.size()) i = 0;
  }
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

namespace {

// Most methods return whether a usable value was found, but `color` returns whether to paint at
// all. `errors` is a reference, so the list must outlive the reader.
class Reader {
 public:
  std::vector<std::string>& errors;
  std::string where;  // "" for the body, "details[2]" for a detail

  void error(const std::string& what) { errors.push_back((where.empty() ? "" : where + ": ") + what); }

  bool number(const Json& j, const char* key, float& out) {
    if (!j.contains(key)) return false;
    if (!j[key].is_number()) {
      error(std::string("\"") + key + "\" must be a number");
      return false;
    }
    out = j[key].get<float>();
    return true;
  }
  bool vec(const Json& j, const char* key, Vec2& out) {
    if (!j.contains(key)) return false;
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      error(std::string("\"") + key + "\" must be [x, y]");
      return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  // A size or radius: a negative one is an error, and its magnitude is used.
  bool extent(const Json& j, const char* key, Vec2& out) {
    if (!vec(j, key, out)) return false;
    if (out.x < 0 || out.y < 0) error(std::string("\"") + key + "\" must not be negative");
    out = {std::abs(out.x), std::abs(out.y)};
    return true;
  }
  bool extent(const Json& j, const char* key, float& out) {
    if (!number(j, key, out)) return false;
    if (out < 0) error(std::string("\"") + key + "\" must not be negative");
    out = std::abs(out);
    return true;
  }
  // Absent: `fallback`; "none" or null: no colour.
  bool color(const Json& j, const char* key, bool fallback, Color& out) {
    if (!j.contains(key)) return fallback;
    const Json& v = j[key];
    // An explicit "none" overrules the fallback, so a fill that is on by default can be switched
    // off. An unreadable colour is reported and then treated like a missing key.
    if (v.is_null() || (v.is_string() && v.get<std::string>() == "none")) return false;
    if (!ParseColor(v, out)) {
      error(std::string("\"") + key + "\" must be a colour (\"#rgb\", \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
      return fallback;
    }
    return true;
  }
  // Repeated neighbours and a closing copy of the first point are dropped, since an edge of no
  // length makes a corner without area. The points (0, 0), (1, 0), (1, 0), (0, 1), (0, 0) come out
  // as three. The count is checked only after that.
  bool points(const Json& j, std::vector<Vec2>& out) {
    if (!j.contains("points") || !j["points"].is_array()) {
      error("a polygon needs \"points\": [[x, y], ...]");
      return false;
    }
    for (const auto& p : j["points"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        error("\"points\" must be [[x, y], ...]");
        return false;
      }
      Vec2 v{p[0].get<float>(), p[1].get<float>()};
      if (out.empty() || !(out.back() == v)) out.push_back(v);
    }
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    if (out.size() < 3) {
      error("a polygon needs at least three distinct points");
      return false;
    }
    return true;
  }
};

// Fill and outline of a closed part.
void ReadPaint(Reader& r, const Json& j, float defaultWidth, ShapePart& part) {
  part.filled = r.color(j, "fill", true, part.fill);  // "fill": "none" leaves it hollow
  part.outlined = r.color(j, "outline", false, part.outline);
  part.outlineWidth = defaultWidth;
  r.number(j, "outlineWidth", part.outlineWidth);
  // A width of zero or less switches the outline off without an error, even if a colour was given.
  if (part.outlineWidth <= 0) part.outlined = false;
}

// The points must be turned round before they are triangulated, because the triangles index the
// stored order. On false `part` is half filled, and callers drop it.
bool MakePolygon(Reader& r, std::vector<Vec2> pts, ShapePart& part) {
  if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
  part.kind = ShapePart::Kind::Polygon;
  part.triangles = Triangulate(pts);
  part.points = std::move(pts);
  if (part.triangles.empty()) {
    r.error("the polygon's outline crosses itself or has no area");
    return false;
  }
  return true;
}

// The corners run counter-clockwise from the lower left: a size of (2, 1) at the origin gives (-1,
// -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
std::vector<Vec2> BoxPoints(Vec2 at, Vec2 size) {
  Vec2 h = size / 2;
  return {{at.x - h.x, at.y - h.y}, {at.x + h.x, at.y - h.y}, {at.x + h.x, at.y + h.y}, {at.x - h.x, at.y + h.y}};
}

// Measures from the sprite's origin, not from the part's own centre. Outlines add nothing, as they
// lie inside the edge. An ellipse counts its longer radius and a picture its half diagonal, which
// may overshoot but covers the part. A text's length is in bytes: 5 bytes of height 0.3 at the
// origin give 0.3 * 0.35 * 5 + 0.3 = 0.825.
float PartRadius(const ShapePart& p) {
  float r = 0;
  switch (p.kind) {
    case ShapePart::Kind::Polygon:
      for (Vec2 v : p.points) r = std::max(r, v.length());
      break;
    case ShapePart::Kind::Ellipse:
      r = p.centre.length() + std::max(p.radii.x, p.radii.y);
      break;
    case ShapePart::Kind::Svg:
      r = p.centre.length() + p.radii.length();
      break;
    case ShapePart::Kind::Line:
      r = std::max(p.points[0].length(), p.points[1].length()) + p.width / 2;
      break;
    case ShapePart::Kind::Text:
      // A guess at the width: text is drawn centred on its point.
      r = p.centre.length() + p.height * 0.35f * static_cast<float>(p.text.size()) + p.height;
      break;
  }
  return r;
}

// An SVG picture filling `size` around `at`; `j` may give its "resolution".
bool MakeSvg(Reader& r, const Json& j, const Json& file, Vec2 at, Vec2 size, ShapePart& part) {
  // A resolution out of range is reported and replaced by 1, and the picture is kept.
  if (r.number(j, "resolution", part.resolution) && !(part.resolution >= 0.05f && part.resolution <= 1)) {
    r.error("\"resolution\" must lie in 0.05..1 (the share of the drawn size the picture is rasterised at)");
    part.resolution = 1;
  }
  if (!file.is_string()) {
    r.error("an SVG is named by its file in the content folder: \"svg\": \"art/crate.svg\"");
    return false;
  }
  part.kind = ShapePart::Kind::Svg;
  part.file = file.get<std::string>();
  part.centre = at;
  part.radii = size / 2;
  if (const std::string why = svg::PathProblem(part.file); !why.empty()) {
    r.error(why);
    return false;
  }
  // A zero width or height drops the picture without a message here; ReadDetail reports a missing
  // size itself.
  return size.x > 0 && size.y > 0;
}

// Each branch fills `part` or returns, and only the push at the end adds it, so a rejected detail
// leaves nothing behind but its error. `stroke` and `textHeight` are defaults scaled to the
// sprite. Lines and polygons carry their own coordinates, so "at" does not move them.
void ReadDetail(Reader& r, const Json& d, float stroke, float textHeight, SpriteShape& shape) {
  if (!d.is_object() || !d.contains("kind") || !d["kind"].is_string()) {
    r.error("a detail is {\"kind\": \"line\" | \"box\" | \"circle\" | \"polygon\" | \"text\" | \"svg\", ...}");
    return;
  }
  const std::string kind = d["kind"].get<std::string>();
  ShapePart part;
  Vec2 at;
  r.vec(d, "at", at);
  if (kind == "line") {
    Vec2 from, to;
    if (!r.vec(d, "from", from) || !r.vec(d, "to", to)) {
      r.error("a line needs \"from\" and \"to\"");
      return;
    }
    part.kind = ShapePart::Kind::Line;
    part.points = {from, to};
    part.width = stroke;
    r.number(d, "width", part.width);
    part.filled = r.color(d, "color", true, part.fill);
    // A line has no outline to fall back on, so without a colour there is nothing to draw.
    if (part.width <= 0 || !part.filled) return;
  } else if (kind == "box") {
    Vec2 size{0.2f, 0.2f};
    // A missing size is reported, yet the box is still made with the 0.2 by 0.2 default.
    if (!r.extent(d, "size", size)) r.error("a box needs \"size\": [w, h]");
    ReadPaint(r, d, stroke, part);
    if (!MakePolygon(r, BoxPoints(at, size), part)) return;
  } else if (kind == "circle") {
    float radius = 0.1f;
    Vec2 size;
    // "size" wins over "radius", so a circle may become an ellipse. With neither, the error is
    // listed and a radius of 0.1 is used.
    if (r.extent(d, "size", size)) part.radii = size / 2;
    else if (r.extent(d, "radius", radius)) part.radii = {radius, radius};
    else r.error("a circle needs \"radius\""), part.radii = {radius, radius};
    part.kind = ShapePart::Kind::Ellipse;
    part.centre = at;
    ReadPaint(r, d, stroke, part);
  } else if (kind == "polygon") {
    std::vector<Vec2> pts;
    if (!r.points(d, pts)) return;
    ReadPaint(r, d, stroke, part);
    if (!MakePolygon(r, std::move(pts), part)) return;
  } else if (kind == "text") {
    if (!d.contains("text") || !d["text"].is_string()) {
      r.error("a text needs \"text\": \"...\"");
      return;
    }
    part.kind = ShapePart::Kind::Text;
    part.text = d["text"].get<std::string>();
    part.centre = at;
    part.height = textHeight;
    r.number(d, "height", part.height);
    part.filled = r.color(d, "color", true, part.fill);
    if (d.contains("font")) {
      const auto& names = FontNames();
      // The name is checked against the list before FontFaceNamed is asked; an unknown one is
      // reported and the text keeps the sans face.
      if (!d["font"].is_string() || std::find(names.begin(), names.end(), d["font"].get<std::string>()) == names.end())
        r.error("\"font\" must be \"sans\" or \"display\"");
      else part.font = FontFaceNamed(d["font"].get<std::string>());
    }
    if (d.contains("upright")) {
      if (!d["upright"].is_boolean()) r.error("\"upright\" must be true or false");
      else part.upright = d["upright"].get<bool>();
    }
    if (part.text.empty() || part.height <= 0) return;
  } else if (kind == "svg") {
    Vec2 size;
    if (!r.extent(d, "size", size)) r.error("an svg detail needs \"size\": [w, h]");
    if (!d.contains("file")) {
      r.error("an svg detail needs \"file\": \"art/NAME.svg\"");
      return;
    }
    if (!MakeSvg(r, d, d["file"], at, size, part)) return;
  } else {
    r.error("unknown detail kind \"" + kind + "\" (line, box, circle, polygon, text, svg)");
    return;
  }
  shape.parts.push_back(std::move(part));
}

}  // namespace

SpriteShape ParseSpriteShape(const Json& def) {
  SpriteShape shape;
  Reader r{shape.errors, ""};
  if (!def.is_object()) {
    r.error("a sprite is an object {\"shape\": ..., \"size\": [w, h], ...}");
    return shape;
  }
  // Without "shape" the keys decide: "points" comes before "svg", and a box is made if neither is
  // there. A "shape" beside "svg" is reported and not read.
  std::string kind = def.contains("points") ? "polygon" : def.contains("svg") ? "svg" : "box";
  if (def.contains("svg") && def.contains("shape"))
    r.error("\"svg\" is the sprite's body: leave \"shape\" out beside it");
  else if (def.contains("shape")) {
    if (def["shape"].is_string()) kind = def["shape"].get<std::string>();
    else r.error("\"shape\" must be \"box\", \"circle\", \"polygon\" or \"none\"");
  }
  std::vector<Vec2> pts;
  bool sized = r.extent(def, "size", shape.size);
  // The points are read before `sized` is tested, so a polygon with its own "size" still gets
  // them. The derived size is symmetric about the origin and not the bounding box: x from 0 to 1
  // gives a width of 2.
  if (kind == "polygon" && r.points(def, pts) && !sized) {
    float w = 0, h = 0;
    for (Vec2 p : pts) w = std::max(w, 2 * std::abs(p.x)), h = std::max(h, 2 * std::abs(p.y));
    shape.size = {w, h};
  }
  // The floor keeps the stroke and text height above zero when a side is empty. A 1 by 2 sprite
  // gets a stroke of 0.04 and a text height of 0.3.
  const float minSide = std::max(1e-6f, std::min(shape.size.x, shape.size.y));
  const float stroke = 0.04f * minSide;

  ShapePart body;
  if (kind == "box") {
    ReadPaint(r, def, stroke, body);
    if (MakePolygon(r, BoxPoints({}, shape.size), body)) shape.parts.push_back(std::move(body));
  } else if (kind == "circle") {
    body.kind = ShapePart::Kind::Ellipse;
    body.radii = shape.size / 2;
    ReadPaint(r, def, stroke, body);
    shape.parts.push_back(std::move(body));
  } else if (kind == "polygon") {
    ReadPaint(r, def, stroke, body);
    if (pts.size() >= 3 && MakePolygon(r, std::move(pts), body)) shape.parts.push_back(std::move(body));
  } else if (kind == "svg") {
    if (MakeSvg(r, def, def["svg"], {}, shape.size, body)) shape.parts.push_back(std::move(body));
  } else if (kind != "none") {
    r.error("unknown shape \"" + kind + "\" (box, circle, polygon, none)");
  }

  // Details are read whatever became of the body, so a sprite of shape "none" can consist of
  // details alone.
  if (def.contains("details")) {
    if (!def["details"].is_array()) {
      r.error("\"details\" must be an array");
    } else {
      for (size_t i = 0; i < def["details"].size(); ++i) {
        r.where = "details[" + std::to_string(i) + "]";
        ReadDetail(r, def["details"][i], stroke, 0.3f * minSide, shape);
      }
    }
  }
  // Covers the parts at rest; the stretch of a breath and flying particles are not included.
  for (const auto& p : shape.parts) shape.radius = std::max(shape.radius, PartRadius(p));
  r.where.clear();
  shape.motion = ParseSpriteMotion(def, shape.errors);
  return shape;
}

// The key is the definition's address, so references to one definition share a shape. A shape with
// errors is kept too, which is why they are logged only once. The returned reference stays valid
// while the cache grows, because std::map does not move its entries on insertion.
const SpriteShape& SpriteShapeCache::get(const SpriteRef& sprite) {
  static const SpriteShape kEmpty;
  if (!sprite) return kEmpty;
  auto it = shapes_.find(sprite.def);
  if (it != shapes_.end()) return it->second;
  SpriteShape shape = ParseSpriteShape(*sprite.def);
  for (const auto& e : shape.errors) Log::Write("sprite " + sprite.name + ": " + e);
  return shapes_.emplace(sprite.def, std::move(shape)).first->second;
}

}  // namespace engine
