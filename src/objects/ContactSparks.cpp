#include "objects/ContactSparks.h"

#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void EmitContactSparks(const engine::ObjectRef& anchor, const engine::TemplateRef& spark,
                       const engine::Contact& contact) {
  for (const engine::ContactPoint& p : contact.points) {
    for (const SparkRule& rule : kSparkRules) {
      float v = rule.axis == SparkRule::X ? p.normal.x : p.normal.y;
      if (!(rule.sign < 0 ? v < 0 : v > 0)) continue;
      if (engine::Object* a = anchor.get()) a->setLocalRotation(rule.angle);
      SpawnAt(spark, anchor);
    }
  }
}

}  // namespace game
