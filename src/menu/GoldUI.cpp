/*
 * Compares the balance with the running count's target each frame, starts a new count when they
 * differ, and writes the label from shownAt.
 */
#include "menu/GoldUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "state/Controller.h"

namespace game {

void GoldUI::start() {
  from_ = to_ = Controller::GoldAmmount;
  frame();
}

int GoldUI::shownAt(double now) const {
  const double share = std::clamp((now - since_) / kCountSeconds, 0.0, 1.0);
  return from_ + static_cast<int>(std::lround((to_ - from_) * share));
}

void GoldUI::frame() {
  const double now = engine().time().unscaledTime;
  const int balance = Controller::GoldAmmount;
  if (balance != to_) {
    // Read before from_ and to_ change: a drop from 100 to 40 shows 70 at half time, and a further
    // drop counts from 70.
    const int shown = shownAt(now);
    const bool counts = balance < shown && !engine::Settings::reducedMotion;
    from_ = counts ? shown : balance;
    to_ = balance;
    since_ = now;
  }
  if (Gold) Gold->text = "= " + std::to_string(shownAt(now));
}

TRICKSHOT_COMPONENT(GoldUI);

}  // namespace game
