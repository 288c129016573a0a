// A TNT cart: shuttles like the other carts, carrying its explosion area
// along, and blows up on any touch, swallowing what touched it. Its own
// object keeps shuttling afterwards; the explosion area stays where the cart
// blew up.
#pragma once

#include "objects/Shuttle.h"

namespace game {

class TNTCart : public Shuttle {
 public:
  engine::ObjectRef Cart;       // the cart body
  engine::ObjectRef TNTRadius;  // its explosion area

  void physicsStep() override;
  void contactBegin(const engine::Contact& contact) override;

  static void Describe(engine::ClassBuilder<TNTCart>& c) {
    DescribeShuttle(c);
    c.setting("Cart", &TNTCart::Cart).setting("TNTRadius", &TNTCart::TNTRadius);
  }
};

}  // namespace game
