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

void GoldUI::frame() {
  const double now = engine().time().unscaledTime;
  const double share = std::clamp((now - since_) / kCountSeconds, 0.0, 1.0);
  const int shown = from_ + static_cast<int>(std::lround((to_ - from_) * share));
  const int balance = Controller::GoldAmmount;
  if (balance != to_) {
    const bool counts = balance < shown && !engine::Settings::reducedMotion;
    from_ = counts ? shown : balance;
    to_ = balance;
    since_ = now;
  }
  const double left = std::clamp((now - since_) / kCountSeconds, 0.0, 1.0);
  const int value = from_ + static_cast<int>(std::lround((to_ - from_) * left));
  if (Gold) Gold->text = "= " + std::to_string(value);
}

TRICKSHOT_COMPONENT(GoldUI);

}  // namespace game
