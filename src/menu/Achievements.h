// The achievements page: totals of platinum stars, weird things and golden
// horseshoes against fixed maxima, and the board of eighteen gems, filled once
// when the page starts.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class Achievements : public engine::Component {
 public:
  engine::Ref<engine::Text> Star, Weird, HorseShoes;
  engine::SpriteRef Red, Blue, Green, Brown, Pink, Yellow, Purple, White, orange;
  engine::SpriteRef Nred, Nblue, Ngreen, Nbrown, Npink, Npurple, Nyellow, Nwhite, Norange;
  engine::Ref<engine::Image> RedGO, BlueGO, GreenGO, BrownGO, PinkGO, YellowGO, PurpleGO, WhiteGO, orangeGO;
  engine::Ref<engine::Image> NredGO, NblueGO, NgreenGO, NbrownGO, NpinkGO, NpurpleGO, NyellowGO, NwhiteGO, NorangeGO;

  // One gem of the board: the flag in Gems, its icon and its collected sprite.
  struct BoardGem {
    int gem;
    engine::Ref<engine::Image> Achievements::*icon;
    engine::SpriteRef Achievements::*sprite;
  };

  void start() override;

  static void Describe(engine::ClassBuilder<Achievements>& c);
};

}  // namespace game
