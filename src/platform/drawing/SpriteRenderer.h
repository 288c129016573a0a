// Draws a vector sprite from the content's sprite table at its object, with
// a colour (alpha 0..1) and a drawing order.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] from 0 to 1.
bool ParseColor(const Json& v, Color& out);
bool ParseSetting(const Json& v, Color& out, SettingContext& ctx);

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color;
  int order = 0;     // higher draws later (on top)
  bool flipX = false;
  bool visible = true;

  // World-space half extents of the sprite's shape, from its definition
  // ("size", else the box around "points", else "radius").
  Vec2 halfSize() const;

  static void Describe(ClassBuilder<SpriteRenderer>& c);
};

}  // namespace engine
