// A vector sprite from the content's sprite table, read into parts that the
// window's renderer draws: polygons (boxes and triangulated concave shapes),
// ellipses, thick lines, text and SVG pictures (see SvgRaster.h). Coordinates are the sprite's own units,
// origin at the centre, y up. No drawing here, so it is usable headless.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Math.h"
#include "platform/Polygon.h"  // SignedArea2
#include "platform/drawing/SpriteMotion.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/ui/Fonts.h"

namespace engine {

struct ShapePart {
  enum class Kind { Polygon, Ellipse, Line, Text, Svg };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;         // polygon outline, counter-clockwise; a line's two ends
  std::vector<uint16_t> triangles;  // polygon fill: index triples into points
  Vec2 centre, radii;               // ellipse; text centre; an SVG's centre and half width and height
  bool filled = false;
  Color fill;                       // also the colour of a line or a text
  bool outlined = false;
  Color outline;
  float outlineWidth = 0;           // drawn inside the shape's edge
  float width = 0;                  // line width
  std::string text;
  std::string file;                 // an SVG's file, from the content folder
  float resolution = 1;             // an SVG's raster, as a share of the size it is drawn at
  float height = 0;                 // text height
  FontFace font = FontFace::Sans;   // text face
  bool upright = false;             // a text that stays level however the sprite turns
};

struct SpriteShape {
  std::vector<ShapePart> parts;  // in drawing order: the body, then the details
  Vec2 size{1, 1};               // full width and height
  float radius = 0;              // distance from the centre that covers every part
  SpriteMotion motion;           // how it moves while drawn ("motion")
  std::vector<std::string> errors;  // what was wrong; bad parts are left out
};

// Reads a sprite definition ("shape", "size", "fill", "outline",
// "outlineWidth", "points", "svg", "details", "motion"). Never fails: errors are listed.
SpriteShape ParseSpriteShape(const Json& def);

// Ear clipping of a simple polygon (either winding, no holes). Returns index
// triples, n - 2 of them; empty for fewer than three points or a degenerate outline.
std::vector<uint16_t> Triangulate(const std::vector<Vec2>& polygon);

// Parsed shapes by sprite, parsed once; the definitions live as long as the content.
class SpriteShapeCache {
 public:
  // Errors of a sprite are logged once, naming the sprite.
  const SpriteShape& get(const SpriteRef& sprite);

 private:
  std::map<const Json*, SpriteShape> shapes_;
};

}  // namespace engine
