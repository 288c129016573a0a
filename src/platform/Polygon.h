// Polygon primitives shared by the sprite triangulation (drawing) and the
// collider's convex pieces (physics). Coordinates in any units, y up.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace engine {

// Twice the signed area of the triangle o, a, b: positive for a left turn.
inline float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// For a counter-clockwise triangle. Points on an edge count as inside, so an
// ear never swallows a touching vertex.
inline bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Twice the signed area: positive when counter-clockwise.
inline float SignedArea2(const std::vector<Vec2>& polygon) {
  float a = 0;
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const Vec2& u = polygon[i];
    const Vec2& v = polygon[(i + 1) % n];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

}  // namespace engine
