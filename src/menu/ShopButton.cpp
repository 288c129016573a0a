/*
 * Turns clicks on a shop item into changes of the shared record in Controller, and draws the item
 * from that record. The class's table row decides which ownership list and selection are used, and
 * whether the look is redrawn per frame or per physics step. A click changes the record but not
 * the sprite; the next refresh reads it back, so selecting one item also makes the others of its
 * family drop their selected look. start() must come first, since it finds the image that refresh
 * draws on.
 */
#include "menu/ShopButton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "menu/ShopNotice.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "state/Controller.h"

namespace game {

namespace {

using S = ShopClass;
constexpr S kShop[] = {
    // name               family  slot            weird  required  everyFrame  UI button setting
    {"GunButton",         S::Gun,  S::kOwnId,       true,  false,    false,      "Button"},
    {"PistolButton",      S::Gun,  S::kAlwaysOwned, false, false,    true,       "GunButton"},
    {"RevolverButton",    S::Gun,  1,               false, false,    false,      "GunButton"},
    {"ShotGunButton",     S::Gun,  2,               false, false,    false,      "GunButton"},
    {"StarCannonButton",  S::Gun,  3,               false, false,    false,      "GunButton"},
    {"M16Button",         S::Gun,  5,               true,  true,     false,      "GunButton"},
    {"SniperButton",      S::Gun,  6,               true,  true,     false,      "GunButton"},
    {"BazookaButton",     S::Gun,  7,               true,  true,     false,      "GunButton"},
    {"LaserRifleButton",  S::Gun,  8,               true,  true,     false,      "GunButton"},
    {"DefaultSkin",       S::Skin, S::kAlwaysOwned, false, false,    true,       "SkinButton"},
    {"BlackKat",          S::Skin, 1,               false, false,    true,       "SkinButton"},
    {"Johnny",            S::Skin, 2,               false, false,    true,       "SkinButton"},
    {"Ninja",             S::Skin, 3,               false, false,    true,       "SkinButton"},
    {"Mine",              S::Skin, 4,               false, false,    true,       "SkinButton"},
    {"Sushi",             S::Skin, 5,               false, false,    true,       "SkinButton"},
    {"Gon",               S::Skin, 6,               false, false,    true,       "SkinButton"},
    {"Rainbow",           S::Skin, 7,               false, false,    true,       "SkinButton"},
};

// Returns a reference, so callers change Controller's own list; Guns[1] and Skins[1] are separate
// flags although both rows say slot 1.
std::vector<bool>& Owned(const ShopClass& k) { return k.family == S::Gun ? Controller::Guns : Controller::Skins; }
int& Selection(const ShopClass& k) { return k.family == S::Gun ? Controller::ActiveGun : Controller::ActiveSkin; }

}  // namespace

const ShopClass& ShopClassNamed(std::string_view name) {
  auto it = std::find_if(std::begin(kShop), std::end(kShop), [&](const S& k) { return name == k.name; });
  if (it == std::end(kShop)) throw std::logic_error("no shop row for class " + std::string(name));
  return *it;
}

const ShopClass& ShopButton::row() const {
  // The name is looked up on first use only; the pointer stays valid because the table is static.
  if (!row_) row_ = &ShopClassNamed(className());
  return *row_;
}

bool ShopButton::owned() const {
  const ShopClass& k = row();
  if (!k.priced()) return true;
  return Controller::Has(Owned(k), k.slot == S::kOwnId ? id : k.slot);
}

// Names the full price, not the shortfall: on a row that needs weird things, 100 gold against a
// price of 250 and none against a weirdPrice of 1 give "Need 250 gold and 1 weird thing".
std::string ShopButton::missing() const {
  const ShopClass& k = row();
  const bool gold = Controller::GoldAmmount < price;
  const bool weird = k.weird && Controller::Weirds < weirdPrice;
  std::string why;
  if (gold) why = std::to_string(price) + " gold";
  if (weird) why += (gold ? " and " : "") + std::to_string(weirdPrice) + (weirdPrice == 1 ? " weird thing" : " weird things");
  return why.empty() ? why : "Need " + why;
}

void ShopButton::UnlockSkin() {
  const ShopClass& k = row();
  const int slot = k.slot == S::kOwnId ? id : k.slot;
  // A slot below 0 could never be recorded: the gold would go for nothing.
  if (k.priced() && slot >= 0 && !owned() && missing().empty()) {
    // Gold and flag both change before SavePlayer, so that the two are in place when the record is
    // saved.
    Controller::GoldAmmount -= price;
    Controller::Set(Owned(k), slot);
    if (auto* controller = object().component<Controller>()) controller->SavePlayer();
    boughtAt_ = engine().time().unscaledTime;
    ShopNotice::Say("Bought for " + std::to_string(price) + " gold", ShopNotice::Kind::Bought);
    return;  // buying does not select
  }
  // Stores the button's id, not the flag's slot; refresh compares the same id, so two owned
  // buttons of one family sharing an id would both look selected.
  if (owned()) Selection(k) = id;
  else if (k.priced()) ShopNotice::Say(missing(), ShopNotice::Kind::Refused);
}

void ShopButton::start() {
  const ShopClass& k = row();
  if (engine::Object* o = button.object().get()) image_ = o->get<engine::Image>();
  if (cost) cost->text = " = " + std::to_string(price);
  if (weirds) weirds->text = " = " + std::to_string(weirdPrice);
  if (k.priced() && !object().component<Controller>())
    engine::Log::Write(object().path() + ": " + k.name + " has no Controller beside it; its purchases are not saved");
}

void ShopButton::frame() {
  if (row().everyFrame) refresh();
  if (boughtAt_ >= 0) pop();
}

// The bought card swells a little and settles back (none with reduced motion).
void ShopButton::pop() {
  const double t = (engine().time().unscaledTime - boughtAt_) / kPopSeconds;
  const bool done = t >= 1 || engine::Settings::reducedMotion;
  // Half a sine wave: the scale is 1 at both ends and peaks at 1.18 halfway, 0.2 s in. The last
  // step sets exactly 1 even when a slow frame overshoots the end, so the card cannot stay
  // swollen.
  const float s = done ? 1.0f : 1.0f + 0.18f * static_cast<float>(std::sin(t * 3.14159265));
  object().setLocalScale({s, s});
  if (done) boughtAt_ = -1;
}

void ShopButton::physicsStep() {
  if (!row().everyFrame) refresh();
}

void ShopButton::refresh() {
  const bool own = owned();
  // Ownership is tested first, so an unowned item looks locked even if its id is the selected one.
  const engine::SpriteRef& look = !own ? locked : Selection(row()) != id ? unlocked : selected;
  if (image_) image_->sprite = look;
  goldPriceText.setActive(!own);
  weirdPriceText.setActive(!own);
}

}  // namespace game
