// The drawn view kept inside a level's edges.
#include <gtest/gtest.h>

#include "platform/drawing/Camera.h"

namespace {

using engine::Camera;
using engine::Vec2;

// A camera of half-height 8 shows 4.5 units to each side (the portrait canvas).
TEST(Camera, TheDrawnViewMovesTheLeastThatKeepsItInsideTheEdges) {
  const Camera::Edges level{-5, 5, -8.3f};
  struct Case {
    const char* what;
    Vec2 centre;
    float size;
    Vec2 kept;
  } cases[] = {
      {"inside stays", {0.2f, 3}, 8, {0.2f, 3}},
      {"below the ground is raised to it", {0, -4}, 8, {0, -0.3f}},
      {"past the left side", {-2, 10}, 8, {-0.5f, 10}},
      {"past the right side, and low", {3, -9}, 8, {0.5f, -0.3f}},
      {"wider than the level: centred", {3, 30}, 20, {0, 30}},
      {"a small view goes down to the ground", {1, -7.5f}, 1, {1, -7.3f}},
  };
  for (const Case& c : cases) {
    const Vec2 kept = Camera::KeptInside(c.centre, c.size, level);
    EXPECT_NEAR(kept.x, c.kept.x, 1e-5) << c.what;
    EXPECT_NEAR(kept.y, c.kept.y, 1e-5) << c.what;
  }
}

}  // namespace
