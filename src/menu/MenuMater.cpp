#include "menu/MenuMater.h"

#include <algorithm>

namespace game {

namespace {

using M = MenuMater;
// Every screen id that has a page, in the panels' declared order (also the
// order of the settings). Any other positive id changes nothing.
constexpr M::Page kPages[] = {
    {1, &M::Levels1, "Levels1", true},   {2, &M::Levels2, "Levels2", true},     {3, &M::Levels3, "Levels3", true},
    {4, &M::Levels4, "Levels4", true},   {5, &M::Levels5, "Levels5", true},     {6, &M::Levels6, "Levels6", true},
    {7, &M::Levels7, "Levels7", true},   {8, &M::Levels8, "Levels8", true},     {500, &M::Secret1, "Secret1", true},
    {501, &M::Secret2, "Secret2", true}, {3500, &M::Space1, "Space1", true},    {1000, &M::Store, "Store", false},
    {2000, &M::Skins, "Skins", false},   {2001, &M::Skins2, "Skins2", false},   {3000, &M::Guns, "Guns", false},
    {3001, &M::Guns2, "Guns2", false},   {3002, &M::Guns3, "Guns3", false},  {M::kMakeScreen, &M::Make, "Make", true},
};

}  // namespace

std::optional<int> MenuMater::PageOfLevel(int levelNumber) {
  if (levelNumber < 1 || levelNumber > kLevelsPerPage * kLevelPages) return std::nullopt;
  return (levelNumber - 1) / kLevelsPerPage + 1;
}

void MenuMater::frame() {
  if (ActiveScreen <= 0) {
    // Panels stay as they are this frame; page 1 shows in the next.
    ActiveScreen = 1;
    ActiveLevels = 1;
    return;
  }
  auto page = std::find_if(std::begin(kPages), std::end(kPages), [](const Page& p) { return p.screenId == ActiveScreen; });
  if (page == std::end(kPages)) return;
  // Hide first, so a panel shared by two settings still ends up shown.
  for (const Page& p : kPages)
    if (&p != page) (this->*p.panel).setActive(false);
  (this->*page->panel).setActive(true);
  if (page->levelPage) ActiveLevels = ActiveScreen;
}

void MenuMater::Describe(engine::ClassBuilder<MenuMater>& c) {
  c.classField("ActiveScreen", &MenuMater::ActiveScreen);
  c.classField("ActiveLevels", &MenuMater::ActiveLevels);
  for (const Page& p : kPages) c.setting(p.name, p.panel).required();
}

TRICKSHOT_COMPONENT(MenuMater);

}  // namespace game
