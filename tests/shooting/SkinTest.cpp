// The player figure wears the selected skin.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "platform/drawing/Animator.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/Controller.h"

namespace game::shootingtest {
namespace {

// Each case builds an engine with eight skin sprites and one plain one, sets the static skin
// number, and lets the player's Skin component drive the Animator of a separate figure object.
// Both the animator's integer and the sprite that ends up on the renderer are checked.
TEST(SkinInLevel, PassesSkinIdsOneToEightToTheFigure) {
  struct Case {
    int skin;
    int parameter;  // 0: the animator's own default
    const char* sprite;
  };
  // Skin 8 reaches the animator as 8 and picks Skin8. Skin 9 is out of range, so the integer stays
  // 0, no state has that value, and the figure keeps Plain.
  for (Case c : {Case{1, 1, "Skin1"}, Case{8, 8, "Skin8"}, Case{4, 4, "Skin4"}, Case{0, 0, "Plain"},
                 Case{9, 0, "Plain"}, Case{-3, 0, "Plain"}}) {
    SCOPED_TRACE("ActiveSkin " + std::to_string(c.skin));
    engine::Engine e;
    Json states = Json::array();
    for (int i = 1; i <= 8; ++i) {
      e.content().addSprite("Skin" + std::to_string(i), {{"shape", "box"}});
      states.push_back({{"value", i}, {"sprite", "Skin" + std::to_string(i)}});
    }
    e.content().addSprite("Plain", {{"shape", "box"}});
    // This is static and outlives each case's engine, so it is set anew before the scene loads.
    Controller::ActiveSkin = c.skin;
    Load(e, Scene({Node("Figure", {{{"type", "SpriteRenderer"}, {"sprite", "Plain"}},
                                   {{"type", "Animator"}, {"parameter", "ActiveSkin"}, {"states", states}}}),
                   Node("Player", {{{"type", "Skin"}, {"animator", "Figure"}}})}));
    e.runFrames(2);
    engine::Object* figure = e.find("Figure");
    EXPECT_EQ(figure->component<engine::Animator>()->getInteger("ActiveSkin"), c.parameter);
    EXPECT_EQ(figure->component<engine::SpriteRenderer>()->sprite.name, c.sprite);
  }
}

}  // namespace
}  // namespace game::shootingtest
