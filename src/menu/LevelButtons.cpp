/*
 * Changes pages by writing static state: the screen id goes to MenuMater, the background number to
 * BackGrounds. SetBG comes last in both page methods, because it passes on whatever ActBG holds at
 * that moment.
 */
#include "menu/LevelButtons.h"

#include "ads/InitializeAd.h"
#include "menu/BackGrounds.h"
#include "menu/MenuMater.h"

namespace game {

// Both ends of a band belong to it: 499 gives 1, 500 gives 4, 2999 gives 2 and 4000 gives none. Id
// 0 gives 1 only with zeroIsRegular.
std::optional<int> LevelButtons::BackgroundFor(int id, bool zeroIsRegular) {
  struct Band {
    int from, to, background;
  };
  // Tested in this order; the regular band starts at 0 for back buttons.
  const Band bands[] = {{zeroIsRegular ? 0 : 1, 499, 1}, {1000, 2999, 2}, {3000, 3999, 3}, {500, 999, 4}};
  for (const Band& b : bands)
    if (id >= b.from && id <= b.to) return b.background;
  return std::nullopt;
}

void LevelButtons::Button() {
  MenuMater::ActiveScreen = ScreenID;
  // An id outside the bands, 0 included, keeps the background already chosen.
  if (auto bg = BackgroundFor(ScreenID, false)) BackGrounds::ActBG = *bg;
  BackGrounds::SetBG();
}

void LevelButtons::BackButton() {
  MenuMater::ActiveScreen = MenuMater::ActiveLevels;
  // The band of this button's own id, not of the page it returns to.
  if (auto bg = BackgroundFor(ScreenID, true)) BackGrounds::ActBG = *bg;
  BackGrounds::SetBG();
}

// Only shows the panel; the video itself starts from ShowReward.
void LevelButtons::OpenRewarded() { Canvas.setActive(true); }

void LevelButtons::CloseRewarded() { Canvas.setActive(false); }

void LevelButtons::ShowReward() { InitializeAd::ShowRewarded(); }

void LevelButtons::Describe(engine::ClassBuilder<LevelButtons>& c) {
  c.setting("ScreenID", &LevelButtons::ScreenID)
      .setting("Canvas", &LevelButtons::Canvas)
      .operation("Button", &LevelButtons::Button)
      .operation("BackButton", &LevelButtons::BackButton)
      .operation("OpenRewarded", &LevelButtons::OpenRewarded)
      .operation("CloseRewarded", &LevelButtons::CloseRewarded)
      .operation("ShowReward", &LevelButtons::ShowReward);
}

TRICKSHOT_COMPONENT(LevelButtons);

}  // namespace game
