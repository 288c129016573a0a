// Shows the menu page of the class-wide screen id: one panel on, the other
// sixteen off, re-applied every frame so any writer of the id (page buttons,
// level buttons, level masters) takes effect in the next menu frame.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class MenuMater : public engine::Component {
 public:
  static constexpr int kMakeScreen = 4000;
  static inline int ActiveScreen = 1;
  static inline int ActiveLevels = 1;  // screen id of the last level page shown

  // The regular levels sit five to a page, level 1 on page 1, in order: the
  // screen id of the page holding a level number, none outside the pages.
  static constexpr int kLevelsPerPage = 5;
  static constexpr int kLevelPages = 8;
  static std::optional<int> PageOfLevel(int levelNumber);

  engine::ObjectRef Levels1, Levels2, Levels3, Levels4, Levels5, Levels6, Levels7, Levels8;
  engine::ObjectRef Secret1, Secret2, Space1, Store, Skins, Skins2, Guns, Guns2, Guns3;
  engine::ObjectRef Make;  // the player's own levels

  struct Page {
    int screenId;
    engine::ObjectRef MenuMater::*panel;
    const char* name;
    bool levelPage;  // remembered in ActiveLevels, so back buttons return to it
  };

  void frame() override;

  static void Describe(engine::ClassBuilder<MenuMater>& c);
};

}  // namespace game
