/*
 * Sells a replay of the level's solution. frame() keeps label and button in step with the price,
 * and Show() checks the same conditions again before it takes gold.
 */
#include "level/ShowSolution.h"

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "state/Controller.h"

namespace game {

bool ShowSolution::free() const { return FreeIn == engine().activeSceneIndex(); }

void ShowSolution::start() {
  // An unset std::function throws when called, hence the test of HasSolution itself first.
  if (!HasSolution || !HasSolution(engine().activeSceneIndex())) object().setActive(false);
  frame();
}

// The price and whether it can be paid may change while the menu shows.
void ShowSolution::frame() {
  const bool isFree = free();
  if (Label) Label->text = Solving ? "FINDING A SHOT FOR YOUR GUN..."
                           : isFree ? "SHOW ME (FREE)" : "SHOW ME (" + std::to_string(kPrice) + " GOLD)";
  if (auto* button = object().component<engine::Button>())
    button->interactable = !Solving && (isFree || Controller::GoldAmmount >= kPrice);
}

void ShowSolution::Show() {
  const int level = engine().activeSceneIndex();
  if (!Play || !HasSolution || !HasSolution(level)) return;
  const int price = free() ? 0 : kPrice;
  if (Controller::GoldAmmount < price) return;
  // The gold is taken before Play, which is told the amount so that it can be given back. A free
  // showing passes 0.
  Controller::GoldAmmount -= price;
  Play(level, price);
}

void ShowSolution::Describe(engine::ClassBuilder<ShowSolution>& c) {
  c.setting("Label", &ShowSolution::Label).required();
  c.operation("Show", &ShowSolution::Show);
  c.classField("FreeIn", &ShowSolution::FreeIn);
}

TRICKSHOT_COMPONENT(ShowSolution);

}  // namespace game
