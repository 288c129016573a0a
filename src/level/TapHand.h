// A hand on the interface canvas that shows two taps, over and over: it
// comes in to the first place, presses (it dips, a ring spreads from the
// fingertip), moves on to the second and presses there, then fades and
// begins again. The hand's fingertip is its object's place, and its picture
// a child; the ring is the hand's sibling. Real time, so a slowed game does
// not slow it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Registry.h"

namespace game {

class TapHand : public engine::Component {
 public:
  engine::Vec2 First;            // canvas units, the first tap (on the field)
  engine::ObjectRef Second;      // the second tap lands on its place (a button)
  engine::ObjectRef Picture;     // fades in and out with the loop
  engine::ObjectRef Ring;        // spreads from each tap (a sibling of the hand)
  float LoopSeconds = 3.6f;

  void start() override;
  void frame() override;

  // The loop at `t` seconds (0 .. LoopSeconds): where the fingertip is
  // (canvas units), how far the hand dips (0 up .. 1 pressed), how visible
  // it is, and the ring's spread (0 none .. 1 gone) around `ringAt`.
  struct Pose {
    engine::Vec2 at, ringAt;
    float press = 0, alpha = 1, ring = 0;
  };
  Pose poseAt(float t) const;

  static void Describe(engine::ClassBuilder<TapHand>& c);

 private:
  engine::Vec2 secondPlace() const;
  engine::Vec2 rest_;  // where it comes in from: its own place in the content
  float t_ = 0;
};

}  // namespace game
