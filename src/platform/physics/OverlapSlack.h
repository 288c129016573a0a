// The shape test of static overlaps (PlainlyOverlapping, else b2TestOverlap),
// with how far the first shape may move in a straight line, not turning, the
// second standing still, before the answer could change. A trigger moved a
// little every step (the camera's target) then needs no test for most of its
// neighbours: apart by more than it moved, or reaching into them deeper.
#pragma once

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

struct OverlapAnswer {
  bool overlap = false;
  float slack = 0;  // metres, in any direction; 0 or less: test again after any move
  // Two boxes square to the axes: how far along x and along y together, for
  // a trigger that slides along one (the camera's target moves up and down,
  // its ends on the walls).
  b2Vec2 alongAxes{0, 0};
  // Whether a move of `by` keeps the answer.
  bool keptAfter(b2Vec2 by) const {
    return by.Length() < slack || (std::fabs(by.x) < alongAxes.x && std::fabs(by.y) < alongAxes.y);
  }
};

// `overlap` is exactly PlainlyOverlapping(a, xa, b, xb) || b2TestOverlap(&a, 0, &b, 0, xa, xb).
OverlapAnswer OverlapWithSlack(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);

}  // namespace engine
