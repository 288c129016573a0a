/*
 * Fills the button's images from the record once, then checks each frame whether the level before
 * has a star. Both steps rely on BestTier, for Level at start and for PastLevel afterwards, so
 * start has to run before the first frame.
 */
#include "menu/LoadButton.h"

#include "menu/Icon.h"
#include "state/Controller.h"
#include "state/StarTier.h"

namespace game {

void LoadButton::start() {
  using C = Controller;
  // For Level 5 this is 4, the level whose star unlocks this button.
  PastLevel = Level - 1;
  // The best tier earned is shown; a level may hold several.
  const engine::SpriteRef* stars[] = {&ActivePlat, &ActiveGold, &ActiveSilver, &ActiveBronze, &HiddenStar};
  // The tier's number is used as an index without a check, so the array needs an entry for each
  // StarTier value, in the same order, with the no-star sprite last.
  const engine::SpriteRef& star = *stars[static_cast<int>(BestTier(Level))];
  ShowIcon(StarImage, star);
  ShowIcon(WeirdImage, C::Has(C::Weird, Level), ActiveWeird, HiddenWeird);
  // Without a gem in the level, the image stays as the scene set it.
  if (HaveGem) ShowIcon(GemImage, C::Has(C::Gems, GemID), ActiveGem, HiddenGem);
}

void LoadButton::frame() {
  // Only ever unlocks; a locked start state comes from the scene.
  if (Button && BestTier(PastLevel) != StarTier::None) Button->interactable = true;
}

void LoadButton::Describe(engine::ClassBuilder<LoadButton>& c) {
  c.setting("ActivePlat", &LoadButton::ActivePlat)
      .setting("ActiveGold", &LoadButton::ActiveGold)
      .setting("ActiveSilver", &LoadButton::ActiveSilver)
      .setting("ActiveBronze", &LoadButton::ActiveBronze)
      .setting("HiddenStar", &LoadButton::HiddenStar)
      .setting("ActiveWeird", &LoadButton::ActiveWeird)
      .setting("HiddenWeird", &LoadButton::HiddenWeird)
      .setting("HiddenGem", &LoadButton::HiddenGem)
      .setting("ActiveGem", &LoadButton::ActiveGem)
      .setting("HaveGem", &LoadButton::HaveGem)
      .setting("GemID", &LoadButton::GemID)
      .range(0, 99)
      .setting("StarImage", &LoadButton::StarImage)
      .required()
      .setting("WeirdImage", &LoadButton::WeirdImage)
      .required()
      .setting("GemImage", &LoadButton::GemImage)
      .setting("Button", &LoadButton::Button)
      .required()
      .setting("Level", &LoadButton::Level)
      .range(1, 99);  // the level before must be an index too
}

TRICKSHOT_COMPONENT(LoadButton);

}  // namespace game
