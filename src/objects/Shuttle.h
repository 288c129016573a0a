// The run shared by the carts: every physics step the cart's own object moves
// in a straight line toward PointB (current 0) or PointA (current 1), by at
// most Speed x the step length and never past it. Entering an object named
// "Point A" sends it toward PointB, one named "Point B" back toward PointA;
// without them a cart stops at PointB.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

inline constexpr const char* kPointAName = "Point A";
inline constexpr const char* kPointBName = "Point B";

class Shuttle : public engine::Component {
 public:
  float Speed = 0;  // world units per scaled second
  engine::ObjectRef PointA;
  engine::ObjectRef PointB;
  int current = 0;  // 0: heading for PointB, 1: heading for PointA

  void physicsStep() override;
  void triggerEnter(engine::Collider& other) override;

 protected:
  virtual bool Moving() const { return true; }
  // The step's longest move, for what travels along with the cart.
  float StepLength() const;

  template <class T> static void DescribeShuttle(engine::ClassBuilder<T>& c) {
    c.setting("Speed", &T::Speed).setting("PointA", &T::PointA).setting("PointB", &T::PointB);
  }
};

}  // namespace game
