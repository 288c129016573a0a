/*
 * Keeps the explosion area travelling with the cart until a contact destroys the cart and switches
 * the area on.
 */
#include "objects/TNTCart.h"

#include "level/GameOver.h"
#include "objects/LevelObject.h"
#include "platform/Object.h"

namespace game {

void TNTCart::physicsStep() {
  Shuttle::physicsStep();
  engine::Object* cart = Cart.get();
  if (!cart || cart->destroyRequested() || !TNTRadius) return;  // blown up: the area stays put
  // Measured from this object's place after the base step has moved it.
  TNTRadius.setPosition(engine::MoveTowards(object().position(), cart->position(), StepLength()));
}

void TNTCart::contactBegin(const engine::Contact& contact) {
  Swallow(contact.other);
  TNTRadius.setActive(true);
  Cart.destroy();
  GameOver::Over();
}

TRICKSHOT_COMPONENT(TNTCart);

}  // namespace game
