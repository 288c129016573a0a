/*
 * Turns contact normals into sparks by testing each point against kSparkRules.
 */
#include "objects/ContactSparks.h"

#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void SparkAt(const engine::ObjectRef& anchor, float angle, const engine::TemplateRef& spark) {
  // Turned first, so the anchor has its new angle when SpawnAt receives it.
  if (engine::Object* a = anchor.get()) a->setLocalRotation(angle);
  SpawnAt(spark, anchor);
}

void EmitContactSparks(const engine::ObjectRef& anchor, const engine::TemplateRef& spark,
                       const engine::Contact& contact) {
  for (const engine::ContactPoint& p : contact.points) {
    for (const SparkRule& rule : kSparkRules) {
      float v = rule.axis == SparkRule::X ? p.normal.x : p.normal.y;
      // A zero component matches no rule; normal (0.6, -0.8) sparks at 45, then at 135 degrees.
      if (rule.sign < 0 ? v < 0 : v > 0) SparkAt(anchor, rule.angle, spark);
    }
  }
}

}  // namespace game
