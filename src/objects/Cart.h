// Carts that shuttle between two points. A Cart throws sparks where bullets
// strike it and can be told to stand still; an AlienCart sparks at every
// touch and sends every bullet entering its trigger to a fixed exit.
#pragma once

#include "objects/Shuttle.h"

namespace game {

class Cart : public Shuttle {
 public:
  engine::TemplateRef Particle;
  engine::ObjectRef Position;  // spark anchor
  bool moving = true;

  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<Cart>& c) {
    DescribeShuttle(c);
    c.setting("Particle", &Cart::Particle).setting("Position", &Cart::Position).setting("moving", &Cart::moving);
  }

 protected:
  bool Moving() const override { return moving; }
};

class AlienCart : public Shuttle {
 public:
  engine::TemplateRef Particle;
  engine::ObjectRef Position;        // spark anchor
  engine::ObjectRef BulletPosition;  // where entering bullets are sent

  void contactBegin(const engine::Contact& contact) override;
  void triggerEnter(engine::Collider& other) override;

  static void Describe(engine::ClassBuilder<AlienCart>& c) {
    DescribeShuttle(c);
    c.setting("Particle", &AlienCart::Particle)
        .setting("Position", &AlienCart::Position)
        .setting("BulletPosition", &AlienCart::BulletPosition);
  }
};

}  // namespace game
