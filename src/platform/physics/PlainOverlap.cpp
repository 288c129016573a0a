#include "platform/physics/PlainOverlap.h"

namespace engine {

namespace {

// Two circles count as plainly touching when their centres are nearer than
// the radii by this much (metres), far more than any rounding in the test.
constexpr float kCircleSlack = 1e-3f;

bool Inside(b2Vec2 local, const b2PolygonShape& poly) {
  for (int32 i = 0; i < poly.m_count; ++i)
    if (b2Dot(poly.m_normals[i], local - poly.m_vertices[i]) > 0) return false;
  return true;
}

// Whether a corner of `s` (a circle: its centre) lies in (or on) the polygon.
bool CornerInside(const b2Shape& s, const b2Transform& xs, const b2PolygonShape& poly, const b2Transform& xp) {
  b2Transform inPoly = b2MulT(xp, xs);  // from the frame of s to the polygon's
  if (s.GetType() == b2Shape::e_circle) return Inside(b2Mul(inPoly, static_cast<const b2CircleShape&>(s).m_p), poly);
  const auto& p = static_cast<const b2PolygonShape&>(s);
  for (int32 i = 0; i < p.m_count; ++i)
    if (Inside(b2Mul(inPoly, p.m_vertices[i]), poly)) return true;
  return false;
}

bool Plain(const b2Shape& s) { return s.GetType() == b2Shape::e_polygon || s.GetType() == b2Shape::e_circle; }

}  // namespace

bool PlainlyOverlapping(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
  if (!Plain(a) || !Plain(b)) return false;
  bool polyA = a.GetType() == b2Shape::e_polygon, polyB = b.GetType() == b2Shape::e_polygon;
  if (!polyA && !polyB) {
    float reach = a.m_radius + b.m_radius - kCircleSlack;
    b2Vec2 ca = b2Mul(xa, static_cast<const b2CircleShape&>(a).m_p);
    b2Vec2 cb = b2Mul(xb, static_cast<const b2CircleShape&>(b).m_p);
    return reach > 0 && b2DistanceSquared(ca, cb) < reach * reach;
  }
  return (polyB && CornerInside(a, xa, static_cast<const b2PolygonShape&>(b), xb)) ||
         (polyA && CornerInside(b, xb, static_cast<const b2PolygonShape&>(a), xa));
}

}  // namespace engine
