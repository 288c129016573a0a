/*
 * Reads colours from JSON settings and works out a sprite's world-space half extents from its JSON
 * definition and its object's scale. The TRICKSHOT_COMPONENT lines of Camera and Canvas sit here
 * as well, beside that of SpriteRenderer.
 */
#include "platform/drawing/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

bool ParseColor(const Json& v, Color& out) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // The character check has to come before stoi(), which throws on text that is not a number.
    if (s.size() < 4 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return false;
    const size_t digits = s.size() - 1;
    if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
    const size_t width = digits <= 4 ? 1 : 2;
    auto channel = [&](size_t i) {
      int value = std::stoi(s.substr(1 + i * width, width), nullptr, 16);
      // A single digit stands for itself doubled: 8 * 17 = 136 = 0x88, so "#f80" equals "#ff8800".
      return (width == 1 ? value * 17 : value) / 255.0f;
    };
    out = {channel(0), channel(1), channel(2), digits == 4 || digits == 8 ? channel(3) : 1.0f};
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Collected here first, so `out` is untouched when a later element is not a number. With three
    // elements alpha stays 1; values are not clamped.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

bool ParseSetting(const Json& v, Color& out, SettingContext& ctx) {
  if (ParseColor(v, out)) return true;
  ctx.error("expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1");
  return false;
}

Vec2 SpriteRenderer::halfSize() const {
  // Stays 1 by 1, before scaling, when there is no sprite or its definition has none of the shapes
  // below.
  Vec2 size{1, 1};
  if (sprite) {
    const Json& d = *sprite.def;
    // An entry that is not a number counts as 0.
    auto number = [](const Json& j) { return j.is_number() ? j.get<float>() : 0.0f; };
    if (d.contains("size") && d["size"].is_array() && d["size"].size() == 2) {
      size = {number(d["size"][0]), number(d["size"][1])};
    } else if (d.contains("points") && d["points"].is_array() && !d["points"].empty()) {
      // The bounds start inverted, so maxX >= minX holds only after a valid point; without one the
      // size stays 1 by 1. Points with x from -1 to 3 give a width of 6, twice the farther side.
      float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
      for (const auto& p : d["points"]) {
        if (!p.is_array() || p.size() != 2) continue;
        minX = std::min(minX, number(p[0])), maxX = std::max(maxX, number(p[0]));
        minY = std::min(minY, number(p[1])), maxY = std::max(maxY, number(p[1]));
      }
      // The shape is drawn about the object's position, so the bounds are too.
      if (maxX >= minX) size = {2 * std::max(std::abs(minX), std::abs(maxX)), 2 * std::max(std::abs(minY), std::abs(maxY))};
    } else if (d.contains("radius")) {
      size = {2 * number(d["radius"]), 2 * number(d["radius"])};
    }
  }
  Vec2 s = object().scale();
  // abs() keeps the extents positive when a negative scale mirrors the object.
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  c.setting("sprite", &SpriteRenderer::sprite)
      .setting("color", &SpriteRenderer::color)
      .setting("order", &SpriteRenderer::order)
      .setting("flipX", &SpriteRenderer::flipX)
      .setting("visible", &SpriteRenderer::visible);
}

TRICKSHOT_COMPONENT(SpriteRenderer);
TRICKSHOT_COMPONENT(Camera);
TRICKSHOT_COMPONENT(Canvas);

}  // namespace engine
