// Sparks where something strikes a metal object: for every contact point the
// anchor is turned by the signs of the normal and the spark effect is spawned
// there. Used by the metal boxes and the carts; the metal fence and TNT
// spark at one fixed angle.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"

namespace game {

// One row per test, tried in this order; every test that holds turns the
// anchor and spawns one spark, so a diagonal normal throws two.
struct SparkRule {
  enum Axis { X, Y } axis;
  int sign;      // the component must be strictly of this sign
  float angle;   // local rotation of the anchor, degrees
};
inline constexpr SparkRule kSparkRules[] = {
    {SparkRule::Y, -1, 45.0f},
    {SparkRule::Y, +1, -135.0f},
    {SparkRule::X, -1, -45.0f},
    {SparkRule::X, +1, 135.0f},
};

// Turns the anchor to `angle` (local, degrees) and spawns one spark there.
void SparkAt(const engine::ObjectRef& anchor, float angle, const engine::TemplateRef& spark);

// Normals are as the physics reports them to the object that was struck.
void EmitContactSparks(const engine::ObjectRef& anchor, const engine::TemplateRef& spark,
                       const engine::Contact& contact);

}  // namespace game
