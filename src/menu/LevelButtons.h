// A page button of the menu: opens a page by screen id, goes back to the last
// level page, and opens or closes the rewarded-video offer.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class LevelButtons : public engine::Component {
 public:
  int ScreenID = 0;
  engine::ObjectRef Canvas;  // the panel that offers the rewarded video

  void Button();
  void BackButton();
  void OpenRewarded();
  void CloseRewarded();
  void ShowReward();

  // The background of a screen id's band, or none for an id outside every
  // band. Back buttons count 0 as a regular page, page buttons do not.
  static std::optional<int> BackgroundFor(int screenId, bool zeroIsRegular);

  static void Describe(engine::ClassBuilder<LevelButtons>& c);
};

}  // namespace game
