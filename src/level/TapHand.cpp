/*
 * Turns a looping clock into the picture of a tapping hand. frame() advances t_, asks poseAt() for
 * the pose at that moment, and applies it to the hand, its picture and the ring. poseAt() changes
 * nothing, so a pose depends only on the time and the places. start() must store rest_ before the
 * first frame moves the hand away from it.
 */
#include "level/TapHand.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/drawing/SpriteRenderer.h"

namespace game {

namespace {

engine::Vec2 Between(engine::Vec2 a, engine::Vec2 b, float t) { return a + (b - a) * engine::SmoothStep(t); }

// A press of `length` seconds starting at `from`: down and up again.
float Press(float t, float from, float length) {
  // Half a sine wave: with from 0.22 and length 0.1, a share of 0.27 gives u = 0.5 and a full
  // press of 1.
  const float u = (t - from) / length;
  return u <= 0 || u >= 1 ? 0.0f : std::sin(u * 3.14159265f);
}

// The ring of a tap at `from`: spreads over 0.6 s.
float Spread(float t, float from) { return t < from || t > from + 0.6f ? 0.0f : (t - from) / 0.6f; }

void SetAlpha(const engine::ObjectRef& o, float alpha) {
  if (auto* r = o.component<engine::SpriteRenderer>()) r->color.a = alpha;
}

}  // namespace

// Seconds of the loop, as shares of it: in, press, across, press, fade.
TapHand::Pose TapHand::poseAt(float t) const {
  // The floor of 0.1 s avoids a division by zero; frame() wraps its clock with the same floor.
  const float s = t / std::max(0.1f, LoopSeconds);
  const engine::Vec2 second = secondPlace();
  Pose p;
  // At 3.6 s a loop the hand reaches First at 0.72 s, leaves at 1.26 s and arrives at the second
  // place at 1.98 s.
  if (s < 0.2f) p.at = Between(rest_, First, s / 0.2f);
  else if (s < 0.35f) p.at = First;
  else if (s < 0.55f) p.at = Between(First, second, (s - 0.35f) / 0.2f);
  else p.at = second;
  // The two presses do not overlap, so the larger value is the one under way.
  p.press = std::max(Press(s, 0.22f, 0.1f), Press(s, 0.57f, 0.1f));
  // Rings start at a share of the loop but last a fixed 0.6 s. Both taps share one ring object, so
  // in a very short loop the first ring wins until it is over.
  const float firstRing = Spread(t, 0.26f * LoopSeconds), secondRing = Spread(t, 0.61f * LoopSeconds);
  p.ring = firstRing > 0 ? firstRing : secondRing;
  p.ringAt = firstRing > 0 ? First : second;
  p.alpha = s < 0.08f ? s / 0.08f : s > 0.85f ? std::max(0.0f, (1 - s) / 0.15f) : 1.0f;
  return p;
}

// Takes the parent's position off, since the hand is placed in local coordinates. Without a Second
// object the hand stays at First.
engine::Vec2 TapHand::secondPlace() const {
  const engine::Object* parent = object().parent();
  const engine::Vec2 origin = parent ? parent->position().xy() : engine::Vec2{};
  return Second ? Second.position().xy() - origin : First;
}

void TapHand::start() { rest_ = object().localPosition().xy(); }

void TapHand::frame() {
  t_ = std::fmod(t_ + engine().time().unscaledDeltaTime, std::max(0.1f, LoopSeconds));
  const Pose p = poseAt(t_);
  engine::Object& hand = object();
  hand.setLocalPosition({p.at.x, p.at.y, hand.localPosition().z});
  // Pressing: the hand leans in and shrinks a little about its fingertip.
  hand.setLocalRotation(-10 * p.press);
  hand.setLocalScale(engine::Vec2{1, 1} * (1 - 0.12f * p.press));
  SetAlpha(Picture, p.alpha);
  if (engine::Object* ring = Ring.get()) {
    ring->setActive(p.ring > 0);
    ring->setLocalPosition({p.ringAt.x, p.ringAt.y, ring->localPosition().z});
    ring->setLocalScale(engine::Vec2{1, 1} * (0.3f + p.ring));
    // The ring fades as it grows: at a spread of 0.5 its scale is 0.8 and its alpha 0.45.
    SetAlpha(Ring, 0.9f * (1 - p.ring));
  }
}

void TapHand::Describe(engine::ClassBuilder<TapHand>& c) {
  c.setting("First", &TapHand::First)
      .setting("Second", &TapHand::Second).required()
      .setting("Picture", &TapHand::Picture)
      .setting("Ring", &TapHand::Ring)
      .setting("LoopSeconds", &TapHand::LoopSeconds);
}

TRICKSHOT_COMPONENT(TapHand);

}  // namespace game
