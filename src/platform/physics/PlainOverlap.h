// A quick answer to b2TestOverlap where the answer is plain to see: a corner
// of one shape (or the centre of a circle) lies inside the other's polygon,
// or two circles are well within reach of each other. The shapes' cores then
// touch, far inside the rounded skins (b2_polygonRadius, a circle's radius)
// that b2TestOverlap counts as overlapping, so its distance test would say so
// too. Anything less plain is left to that test.
#pragma once

#include <box2d/box2d.h>

namespace engine {

// True only where b2TestOverlap(a, 0, b, 0, xa, xb) is true; false says nothing.
bool PlainlyOverlapping(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);

}  // namespace engine
