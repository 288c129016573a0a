// Turns a collider's outline into Box2D shapes: scaled, placed in its body's
// frame, and split into convex pieces of at most eight vertices.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/Math.h"
#include "platform/physics/Collider.h"

namespace engine {

// Where a collider's object sits in its body's frame.
struct ShapePlacement {
  Vec2 position;
  float degrees = 0;
  Vec2 scale{1, 1};
};

struct ShapePiece {
  bool circle = false;
  b2CircleShape circleShape;
  b2PolygonShape polygonShape;
  const b2Shape* shape() const {
    return circle ? static_cast<const b2Shape*>(&circleShape) : static_cast<const b2Shape*>(&polygonShape);
  }
};

// Empty when the outline has no area (a zero size, fewer than three distinct points).
std::vector<ShapePiece> BuildShapes(const ColliderOutline& outline, const ShapePlacement& placement);

// Splits a simple polygon (any winding) into counter-clockwise convex pieces
// Box2D accepts; near-duplicate points are merged and slivers dropped.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon);

}  // namespace engine
