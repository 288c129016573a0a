/*
 * Turns a collider's outline into shapes that Box2D takes. A circle becomes one shape directly;
 * the points of any other outline are first scaled, turned and moved into the body's frame and
 * only then cut up, so the weld distance and the smallest area apply at final size. Cutting welds
 * the points, makes them counter-clockwise and then takes one of two ways: a convex outline goes
 * through its hull into a fan of pieces, any other into triangles.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/Polygon.h"

namespace engine {

namespace {

// Box2D merges points closer than half a linear slop and rejects tiny areas.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;

float SignedArea(const std::vector<Vec2>& p) { return 0.5f * SignedArea2(p); }

std::vector<Vec2> Weld(const std::vector<Vec2>& in) {
  std::vector<Vec2> out;
  for (Vec2 p : in) {
    // A NaN makes the distance test below false for each kept point, so it would pass as unique.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    bool unique = std::none_of(out.begin(), out.end(), [&](Vec2 q) {
      return (p - q).lengthSquared() < kWeldDistance * kWeldDistance;
    });
    if (unique) out.push_back(p);
  }
  return out;
}

// Counter-clockwise, without collinear points (monotone chain).
std::vector<Vec2> Hull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain goes back from the last but one point; t keeps it from popping the end of the
  // lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

bool IsConvex(const std::vector<Vec2>& ccw) {
  for (size_t i = 0, n = ccw.size(); i < n; ++i)
    if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> out;
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float turn = Cross(a, b, c);
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      // A corner too flat to be a piece is still cut off below, so the loop goes on.
      if (turn * 0.5f >= kMinArea) out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  if (p.size() == 3 && Cross(p[0], p[1], p[2]) * 0.5f >= kMinArea) out.push_back(p);
  return out;
}

}  // namespace

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon) {
  std::vector<Vec2> p = Weld(polygon);
  if (p.size() < 3) return {};
  // A scale that is negative on one axis mirrors the outline and reverses its winding; the steps
  // below take a left turn as convex.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<std::vector<Vec2>> pieces;
  if (IsConvex(p)) {
    std::vector<Vec2> h = Hull(p);
    if (h.size() < 3 || SignedArea(h) < kMinArea) return {};
    // A fan of pieces that share the first vertex.
    for (size_t start = 1; start + 1 < h.size(); start += b2_maxPolygonVertices - 2) {
      // Ten hull points with a limit of eight give 0, 1..7 and then 0, 7, 8, 9: the next start
      // repeats point 7, so the pieces meet along the edge 0-7 without a gap.
      std::vector<Vec2> piece{h[0]};
      for (size_t i = start; i < h.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(h[i]);
      if (piece.size() >= 3 && SignedArea(piece) >= kMinArea) pieces.push_back(std::move(piece));
    }
    return pieces;
  }
  return Triangulate(std::move(p));
}

std::vector<ShapePiece> BuildShapes(const ColliderOutline& outline, const ShapePlacement& at) {
  auto place = [&](Vec2 local) { return at.position + Rotate({local.x * at.scale.x, local.y * at.scale.y}, at.degrees); };
  std::vector<ShapePiece> out;
  if (outline.circle) {
    // A circle cannot turn into an ellipse, so the larger scale wins: radius 2 at scale (1, -3)
    // gives 6.
    float r = outline.radius * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    Vec2 c = place(outline.center);
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return out;
    ShapePiece piece;
    piece.circle = true;
    piece.circleShape.m_radius = r;
    piece.circleShape.m_p.Set(c.x, c.y);
    out.push_back(piece);
    return out;
  }
  std::vector<Vec2> placed;
  placed.reserve(outline.points.size());
  for (Vec2 p : outline.points) placed.push_back(place(p));
  for (const auto& convex : ConvexPieces(placed)) {
    b2Vec2 v[b2_maxPolygonVertices];
    // Fits v: a fan piece stops at b2_maxPolygonVertices, and the other pieces are triangles.
    for (size_t i = 0; i < convex.size(); ++i) v[i].Set(convex[i].x, convex[i].y);
    ShapePiece piece;
    piece.polygonShape.Set(v, static_cast<int32>(convex.size()));
    out.push_back(piece);
  }
  return out;
}

}  // namespace engine
