/*
 * Keeps the level's shots and shows them as pictures. Starting a level copies its settings into
 * the class-wide fields, which the static display calls then read, so they need no instance. One
 * table drives the copying, the display and the registration.
 */
#include "shooting/AmmoCount.h"

#include <array>
#include <string>

#include "platform/ui/Image.h"

namespace game {

namespace {

// Ties a setting's name to the level's own sprite and to the class-wide one it fills. Rows must
// stay in count order, as the count is the index.
struct CountPicture {
  const char* setting;
  engine::SpriteRef AmmoCount::*fromLevel;
  engine::SpriteRef* shown;
};

// Index = the count it shows.
const std::array<CountPicture, 14> kCountPictures = {{
    {"Ammo01", &AmmoCount::Ammo01, &AmmoCount::Ammo0},
    {"Ammo11", &AmmoCount::Ammo11, &AmmoCount::Ammo1},
    {"Ammo21", &AmmoCount::Ammo21, &AmmoCount::Ammo2},
    {"Ammo31", &AmmoCount::Ammo31, &AmmoCount::Ammo3},
    {"Ammo41", &AmmoCount::Ammo41, &AmmoCount::Ammo4},
    {"Ammo51", &AmmoCount::Ammo51, &AmmoCount::Ammo5},
    {"Ammo61", &AmmoCount::Ammo61, &AmmoCount::Ammo6},
    {"Ammo71", &AmmoCount::Ammo71, &AmmoCount::Ammo7},
    {"Ammo81", &AmmoCount::Ammo81, &AmmoCount::Ammo8},
    {"Ammo91", &AmmoCount::Ammo91, &AmmoCount::Ammo9},
    {"Ammo101", &AmmoCount::Ammo101, &AmmoCount::Ammo10},
    {"Ammo1111", &AmmoCount::Ammo1111, &AmmoCount::Ammo111},
    {"Ammo121", &AmmoCount::Ammo121, &AmmoCount::Ammo12},
    {"Ammo131", &AmmoCount::Ammo131, &AmmoCount::Ammo13},
}};

// A target with no Image is passed over.
void ShowOn(const engine::ObjectRef& target, const engine::SpriteRef& picture) {
  if (auto* image = target.component<engine::Image>()) image->overrideSprite = picture;
}

}  // namespace

// The counter, pictures and targets must all be in place before the display call, which reads
// them.
void AmmoCount::start() {
  Ammo = AmmoLevel;
  for (const CountPicture& p : kCountPictures) *p.shown = this->*p.fromLevel;
  AmmoCountDisplay = AmmoCountDisplay1;
  BulletDisplay = BulletDisplay1;
  AmmoDisplay();
}

void AmmoCount::AmmoDisplay() {
  // With 14 rows, a count of 14 or -1 would fall outside the table.
  if (Ammo < 0 || Ammo >= static_cast<int>(kCountPictures.size())) return;
  ShowOn(AmmoCountDisplay, *kCountPictures[static_cast<size_t>(Ammo)].shown);
}

void AmmoCount::ShowBulletType(const engine::SpriteRef& picture) { ShowOn(BulletDisplay, picture); }

void AmmoCount::Describe(engine::ClassBuilder<AmmoCount>& c) {
  c.setting("AmmoCountDisplay1", &AmmoCount::AmmoCountDisplay1).required()
      .setting("BulletDisplay1", &AmmoCount::BulletDisplay1).required()
      .setting("AmmoLevel", &AmmoCount::AmmoLevel);
  for (const CountPicture& p : kCountPictures) c.setting(p.setting, p.fromLevel);
  c.classField("Ammo", &AmmoCount::Ammo)
      .classField("AmmoCountDisplay", &AmmoCount::AmmoCountDisplay)
      .classField("BulletDisplay", &AmmoCount::BulletDisplay);
  // The class-wide pictures are named as their settings without the last "1".
  for (const CountPicture& p : kCountPictures) {
    // `Ammo01` becomes `Ammo0`, and `Ammo1111` becomes `Ammo111`, the picture for 11.
    const std::string setting = p.setting;
    c.classField(setting.substr(0, setting.size() - 1), p.shown);
  }
  c.classOperation("AmmoDisplay", &AmmoCount::AmmoDisplay);
}

TRICKSHOT_COMPONENT(AmmoCount);

}  // namespace game
