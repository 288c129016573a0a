// Metal boxes: solid blocks that throw sparks where they are struck and that
// an explosion destroys unless they are set indestructible. The alien kind
// jumps from its first place to its second at the first touch.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

// What both kinds share: the settings and the reaction to explosions.
class MetalBoxBase : public engine::Component {
 public:
  engine::TemplateRef Particle;
  engine::ObjectRef Metal;
  engine::ObjectRef Position;
  bool Destroyable = true;

  void triggerEnter(engine::Collider& other) override;

 protected:
  template <class T> static void DescribeBox(engine::ClassBuilder<T>& c) {
    c.setting("Particle", &T::Particle)
        .setting("Metal", &T::Metal)
        .setting("Position", &T::Position)
        .setting("Destroyable", &T::Destroyable);
  }
};

class MetalBox : public MetalBoxBase {
 public:
  void contactBegin(const engine::Contact& contact) override;
  static void Describe(engine::ClassBuilder<MetalBox>& c) { DescribeBox(c); }
};

class AlienMetalBox : public MetalBoxBase {
 public:
  engine::ObjectRef PointA;
  engine::ObjectRef PointB;

  void start() override;
  void contactBegin(const engine::Contact& contact) override;
  static void Describe(engine::ClassBuilder<AlienMetalBox>& c) {
    DescribeBox(c);
    c.setting("PointA", &AlienMetalBox::PointA).setting("PointB", &AlienMetalBox::PointB);
  }
};

}  // namespace game
