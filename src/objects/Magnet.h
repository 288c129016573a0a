// Magnets: every physics step each magnet pulls (or pushes) every other
// active magnet's body with an inverse-square force. A magnet's strength G is
// set at the end of each of its steps, so it exerts nothing in its first.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/sound/AudioSource.h"

namespace game {

inline constexpr float kMagnetStrength = 66.4f;

class Magnet : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> rb;
  bool Attracting = false;  // true pulls the others in, false pushes them away
  engine::Ref<engine::AudioSource> Sound;
  float G = 0;

  ~Magnet() override;
  void created() override;
  void start() override;
  void triggerEnter(engine::Collider& other) override;
  void physicsStep() override;
  // Applies this magnet's force to the other's body, for the coming step.
  void Attract(Magnet& other);

  static void Describe(engine::ClassBuilder<Magnet>& c) {
    c.setting("rb", &Magnet::rb).setting("Attracting", &Magnet::Attracting);
  }

 private:
  // Created magnets, kept so a step need not search the scene for them.
  static inline std::vector<Magnet*> live_;
};

}  // namespace game
