/*
 * Copies the totals and gem flags from Controller into the page. Pointers to members tie each gem
 * flag to its icon and sprite, so a single loop fills the board and Describe can register the
 * settings from a table. A gem not yet collected is passed over, and its icon keeps the look the
 * scene gave it.
 */
#include "menu/Achievements.h"

#include <string>

#include "menu/Icon.h"
#include "platform/Log.h"
#include "state/Controller.h"

namespace game {

namespace {

using A = Achievements;
// The board does not follow the declared order of the fields: gems 7 and 8
// are orange and white, and the dark white gem comes first of the N row.
constexpr A::BoardGem kBoard[] = {
    {0, &A::RedGO, &A::Red},       {1, &A::BlueGO, &A::Blue},       {2, &A::GreenGO, &A::Green},
    {3, &A::BrownGO, &A::Brown},   {4, &A::PinkGO, &A::Pink},       {5, &A::YellowGO, &A::Yellow},
    {6, &A::PurpleGO, &A::Purple}, {7, &A::orangeGO, &A::orange},   {8, &A::WhiteGO, &A::White},
    {9, &A::NwhiteGO, &A::Nwhite}, {10, &A::NredGO, &A::Nred},      {11, &A::NblueGO, &A::Nblue},
    {12, &A::NgreenGO, &A::Ngreen}, {13, &A::NbrownGO, &A::Nbrown}, {14, &A::NpinkGO, &A::Npink},
    {15, &A::NyellowGO, &A::Nyellow}, {16, &A::NpurpleGO, &A::Npurple}, {17, &A::NorangeGO, &A::Norange},
};

}  // namespace

// Changes to the record while the page is up are not picked up, so the record must be loaded
// before this runs.
void Achievements::start() {
  // Counts as they are, unclamped, against fixed maxima.
  if (Star) Star->text = std::to_string(Controller::Plats) + " / 40";
  // The maximum is only text: a total of 41 would read "41 / 40".
  if (Weird) Weird->text = std::to_string(Controller::Weirds) + " / 40";
  if (HorseShoes) HorseShoes->text = std::to_string(Controller::HorseShoes) + " / 8";
  // Logs whether gem 9, the dark white one, is held; the page itself does not use the result.
  engine::Log::Write(Controller::Has(Controller::Gems, 9) ? "true" : "false");
  // The member pointers are resolved against this page: flag 7 puts the orange sprite on orangeGO.
  for (const BoardGem& g : kBoard)
    if (Controller::Has(Controller::Gems, g.gem)) ShowIcon(this->*g.icon, this->*g.sprite);
}

void Achievements::Describe(engine::ClassBuilder<Achievements>& c) {
  c.setting("Star", &A::Star).required().setting("Weird", &A::Weird).required();
  c.setting("HorseShoes", &A::HorseShoes).required();
  // Sprites, then icons, in their declared order.
  struct Named {
    // The setting name of the sprite; the icon's name is this plus "GO", as in Red and RedGO.
    const char* sprite;
    engine::SpriteRef A::*collected;
    engine::Ref<engine::Image> A::*icon;
  };
  // Pairs are matched by name and carry no flag number, so this order may differ from kBoard's:
  // White comes before orange here, after it there.
  const Named gems[] = {
      {"Red", &A::Red, &A::RedGO},
      {"Blue", &A::Blue, &A::BlueGO},
      {"Green", &A::Green, &A::GreenGO},
      {"Brown", &A::Brown, &A::BrownGO},
      {"Pink", &A::Pink, &A::PinkGO},
      {"Yellow", &A::Yellow, &A::YellowGO},
      {"Purple", &A::Purple, &A::PurpleGO},
      {"White", &A::White, &A::WhiteGO},
      {"orange", &A::orange, &A::orangeGO},
      {"Nred", &A::Nred, &A::NredGO},
      {"Nblue", &A::Nblue, &A::NblueGO},
      {"Ngreen", &A::Ngreen, &A::NgreenGO},
      {"Nbrown", &A::Nbrown, &A::NbrownGO},
      {"Npink", &A::Npink, &A::NpinkGO},
      {"Npurple", &A::Npurple, &A::NpurpleGO},
      {"Nyellow", &A::Nyellow, &A::NyellowGO},
      {"Nwhite", &A::Nwhite, &A::NwhiteGO},
      {"Norange", &A::Norange, &A::NorangeGO}};
  for (const Named& g : gems) c.setting(g.sprite, g.collected);
  for (const Named& g : gems) c.setting(std::string(g.sprite) + "GO", g.icon).required();
}

TRICKSHOT_COMPONENT(Achievements);

}  // namespace game
