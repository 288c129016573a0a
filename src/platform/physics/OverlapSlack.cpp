#include "platform/physics/OverlapSlack.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "platform/physics/PlainOverlap.h"

namespace engine {

namespace {

// Kept back from every slack for rounding: a millimetre, and more far from
// the origin, where a float holds fewer digits after the point.
float RoundingMargin(const b2Transform& xa, const b2Transform& xb, float extent) {
  float far = std::max({std::fabs(xa.p.x), std::fabs(xa.p.y), std::fabs(xb.p.x), std::fabs(xb.p.y)}) + extent;
  return 1e-3f + 1e-5f * far;
}

float Extent(const b2Shape& s) {
  float farthest = s.m_radius;
  if (s.GetType() == b2Shape::e_polygon) {
    const auto& p = static_cast<const b2PolygonShape&>(s);
    for (int32 i = 0; i < p.m_count; ++i) farthest = std::max(farthest, p.m_vertices[i].Length() + s.m_radius);
  } else if (s.GetType() == b2Shape::e_circle) {
    farthest = static_cast<const b2CircleShape&>(s).m_p.Length() + s.m_radius;
  }
  return farthest;
}

// The largest gap between the polygon's faces and the points (in the frame
// of `xq`): below 0, how deep the points reach into the polygon at least.
float Separation(const b2PolygonShape& poly, const b2Transform& xp, const b2Vec2* points, int32 count,
                 const b2Transform& xq) {
  b2Transform inPoly = b2MulT(xp, xq);
  float most = -b2_maxFloat;
  for (int32 i = 0; i < poly.m_count; ++i) {
    float least = b2_maxFloat;
    for (int32 j = 0; j < count; ++j)
      least = std::min(least, b2Dot(poly.m_normals[i], b2Mul(inPoly, points[j]) - poly.m_vertices[i]));
    most = std::max(most, least);
  }
  return most;
}

// How far the cores of two overlapping shapes reach into each other (the
// least move that parts them), or 0 or less when it is not known.
float Depth(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  const bool polyA = a.GetType() == b2Shape::e_polygon, polyB = b.GetType() == b2Shape::e_polygon;
  const bool circleA = a.GetType() == b2Shape::e_circle, circleB = b.GetType() == b2Shape::e_circle;
  if (polyA && polyB) {
    const auto& pa = static_cast<const b2PolygonShape&>(a);
    const auto& pb = static_cast<const b2PolygonShape&>(b);
    // Convex polygons part along a face normal of one of them.
    return -std::max(Separation(pa, xa, pb.m_vertices, pb.m_count, xb), Separation(pb, xb, pa.m_vertices, pa.m_count, xa));
  }
  if (polyA && circleB)
    return -Separation(static_cast<const b2PolygonShape&>(a), xa, &static_cast<const b2CircleShape&>(b).m_p, 1, xb);
  if (circleA && polyB)
    return -Separation(static_cast<const b2PolygonShape&>(b), xb, &static_cast<const b2CircleShape&>(a).m_p, 1, xa);
  if (circleA && circleB) {
    b2Vec2 ca = b2Mul(xa, static_cast<const b2CircleShape&>(a).m_p);
    b2Vec2 cb = b2Mul(xb, static_cast<const b2CircleShape&>(b).m_p);
    return a.m_radius + b.m_radius - b2Distance(ca, cb);
  }
  return 0;
}

// The core of a polygon that is a box square to the axes where it stands,
// as its lowest and highest corner; false for any other shape.
bool SquareBox(const b2Shape& s, const b2Transform& x, b2Vec2& low, b2Vec2& high) {
  if (s.GetType() != b2Shape::e_polygon || x.q.s != 0 || x.q.c != 1) return false;
  const auto& p = static_cast<const b2PolygonShape&>(s);
  if (p.m_count != 4) return false;
  low = high = p.m_vertices[0];
  for (int32 i = 0; i < 4; ++i) {
    if (p.m_normals[i].x != 0 && p.m_normals[i].y != 0) return false;
    low = b2Min(low, p.m_vertices[i]);
    high = b2Max(high, p.m_vertices[i]);
  }
  low += x.p;
  high += x.p;
  return true;
}

// For two square boxes: how far each may slide along x and y together and
// keep the answer. Their cores are apart by gx and gy along the axes (below
// 0: overlapping by as much), and overlap with the skins while the distance
// of max(gx, 0), max(gy, 0) from 0 is below the skins' sum `r`.
b2Vec2 AlongAxes(bool overlap, float gx, float gy, float r, float margin) {
  constexpr float kAny = b2_maxFloat;
  if (!overlap) {
    // Apart along an axis by more than the skins: a slide along the other changes nothing.
    if (gx > r + margin) return {gx - r - margin, kAny};
    if (gy > r + margin) return {kAny, gy - r - margin};
    return {0, 0};
  }
  // Overlapping along one axis, within the skins along the other.
  if (gy < -margin && gx < r - margin) return {r - margin - gx, -gy - margin};
  if (gx < -margin && gy < r - margin) return {-gx - margin, r - margin - gy};
  return {0, 0};
}

// The answer, with the slack in any direction.
OverlapAnswer Answer(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb, float margin) {
  if (PlainlyOverlapping(a, xa, b, xb)) return {true, Depth(a, xa, b, xb) - margin};
  // As b2TestOverlap asks, keeping the distance it finds.
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  constexpr float kTouching = 10.0f * b2_epsilon;
  if (out.distance < kTouching) return {true, Depth(a, xa, b, xb) - margin};
  return {false, out.distance - kTouching - margin};
}

}  // namespace

OverlapAnswer OverlapWithSlack(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  const float margin = RoundingMargin(xa, xb, Extent(a) + Extent(b));
  OverlapAnswer answer = Answer(a, xa, b, xb, margin);
  b2Vec2 lowA, highA, lowB, highB;
  if (SquareBox(a, xa, lowA, highA) && SquareBox(b, xb, lowB, highB)) {
    const float gx = std::max(lowB.x - highA.x, lowA.x - highB.x), gy = std::max(lowB.y - highA.y, lowA.y - highB.y);
    answer.alongAxes = AlongAxes(answer.overlap, gx, gy, a.m_radius + b.m_radius, margin);
  }
  return answer;
}

}  // namespace engine
