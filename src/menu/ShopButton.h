// The buy-or-select button shared by the gun shop and the skin shop. A click
// buys the item with gold (and, for some guns, a threshold of weird things
// that is not spent) and saves the record; a click on an owned item selects
// it. The look (locked with prices, owned, selected) follows the record.
// A tap that can do neither says why in the menu's ShopNotice ("Need 250
// gold"); a purchase shows itself: the card pops and the notice says so.
//
// Every class of both shops is this one implementation; what differs per
// class (ownership flag, weird-thing requirement, refresh rate, which
// settings and labels it has) is one row of the table in ShopButton.cpp,
// found by the class's registered name.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

struct ShopClass {
  enum Family { Gun, Skin };
  static constexpr int kOwnId = -1;        // owned through the flag at the button's own id
  static constexpr int kAlwaysOwned = -2;  // no flag: select only, never bought

  const char* name;
  Family family;
  int slot;             // index of the ownership flag in Guns or Skins, or one of the above
  bool weird;           // needs weird things too; has the weird label and display
  bool weirdRequired;   // the weird label and display must be set in the scene
  bool everyFrame;      // look refreshed every frame, else every physics step
  const char* button;   // name of the UI button setting

  bool priced() const { return slot != kAlwaysOwned; }
};

// The row of a shop button class; a name outside the table is a programming error.
const ShopClass& ShopClassNamed(std::string_view name);

class ShopButton : public engine::Component {
 public:
  // Settings, registered under each class's own names: GunID or SkinID,
  // GunPrice or SkinPrice, WeirdPrice, Cost, Weirds, Locked, UnLocked,
  // Selected, GoldPriceText, WeirdPriceText, and Button, GunButton or SkinButton.
  int id = 0;          // written to ActiveGun or ActiveSkin on selection
  int price = 0;       // gold
  int weirdPrice = 0;  // weird things required, not spent
  engine::Ref<engine::Text> cost, weirds;
  engine::SpriteRef locked, unlocked, selected;
  engine::ObjectRef goldPriceText, weirdPriceText;  // shown only while locked
  engine::Ref<engine::Button> button;               // its UI image shows the look

  static constexpr double kPopSeconds = 0.4;  // real seconds of a bought card's pop

  // Buy, else select if owned, else say why not.
  void UnlockSkin();
  // What is missing to buy it, as the notice says it; empty when it can be bought.
  std::string missing() const;
  bool owned() const;

  void start() override;
  void frame() override;
  void physicsStep() override;

  template <class T> static void Describe(engine::ClassBuilder<T>& c);

 private:
  const ShopClass& row() const;
  void refresh();
  void pop();

  mutable const ShopClass* row_ = nullptr;
  engine::Ref<engine::Image> image_;  // the button's image, found at start
  double boughtAt_ = -1;              // unscaled time of the purchase, while the card pops
};

template <class T> void ShopButton::Describe(engine::ClassBuilder<T>& c) {
  const ShopClass& k = ShopClassNamed(engine::Registry::Get().nameOf(typeid(T)));
  const bool gun = k.family == ShopClass::Gun;
  c.setting(gun ? "GunID" : "SkinID", &ShopButton::id);
  if (k.slot == ShopClass::kOwnId) c.range(0, 99);  // also the index of its ownership flag
  if (k.priced()) c.setting(gun ? "GunPrice" : "SkinPrice", &ShopButton::price);
  if (k.weird) c.setting("WeirdPrice", &ShopButton::weirdPrice);
  if (k.priced()) c.setting("Cost", &ShopButton::cost).required();
  if (k.weird) {
    c.setting("Weirds", &ShopButton::weirds);
    if (k.weirdRequired) c.required();
  }
  if (k.priced()) c.setting("Locked", &ShopButton::locked);
  c.setting("UnLocked", &ShopButton::unlocked).setting("Selected", &ShopButton::selected);
  if (k.priced()) c.setting("GoldPriceText", &ShopButton::goldPriceText).required();
  if (k.weird) {
    c.setting("WeirdPriceText", &ShopButton::weirdPriceText);
    if (k.weirdRequired) c.required();
  }
  c.setting(k.button, &ShopButton::button).required();
  c.operation("UnlockSkin", &ShopButton::UnlockSkin);
}

}  // namespace game
