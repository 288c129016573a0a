// The level's enemy: loses a hit point to every projectile or explosion area
// that enters its trigger; at exactly 0 the level is won and graded.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace engine {
class Animator;
}

namespace game {

class KillEnemy : public engine::Component {
 public:
  engine::ObjectRef Enemy;                  // removed at the defeat
  engine::Ref<engine::Animator> Animation;  // gets "LevelType" whenever it changes
  engine::ObjectRef Explosion;              // inactive until the defeat
  int StartHP = 1;
  static inline int LevelType = 0;
  static inline bool IsAlive = false;       // true until the first hit that hurts

  int hitPoints() const { return EnemyHP; }
  // From the defeat until the next enemy starts: the level is won.
  static bool Defeated() { return defeated_; }

  void start() override;
  void frame() override;
  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<KillEnemy>& c);

 private:
  void Defeat();
  void ShowWound();
  void ShowDefeat();
  void ShowLevelType();

  int EnemyHP = 0;
  static inline bool defeated_ = false;
  std::optional<int> shownLevelType_;  // what Animation was last given
};

}  // namespace game
