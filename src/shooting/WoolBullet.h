// The wool ball: on a contact it splits off two smaller projectiles half a
// second later (one split at a time), and it wears out after eight contacts.
#pragma once

#include "platform/Content.h"
#include "platform/Registry.h"
#include "shooting/WearingProjectile.h"

namespace game {

class WoolBullet : public WearingProjectile {
 public:
  engine::TemplateRef Bullet;    // the two smaller projectiles
  engine::ObjectRef Pos1, Pos2;  // where they are spawned, inside the ball

  WoolBullet() : WearingProjectile(8) {}

  bool spawnable() const { return Spawnable; }

  void start() override { Spawnable = true; }
  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<WoolBullet>& c) {
    c.setting("Bullet", &WoolBullet::Bullet).required();
    c.setting("Pos1", &WoolBullet::Pos1).required();
    c.setting("Pos2", &WoolBullet::Pos2).required();
  }

 private:
  engine::Routine SpawnMore();
  // Spawns one small projectile at `at` and pushes it along at's right direction.
  void spawnAt(const engine::ObjectRef& at);

  float bulletForce = 0.4f;
  bool Spawnable = false;
};

}  // namespace game
