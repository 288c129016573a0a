// Icons of the level buttons and the achievements page: a UI image whose
// override sprite shows what the progress record holds.
#pragma once

#include "platform/ui/Image.h"

namespace game {

inline void ShowIcon(const engine::Ref<engine::Image>& icon, const engine::SpriteRef& sprite) {
  if (icon) icon->overrideSprite = sprite;
}

inline void ShowIcon(const engine::Ref<engine::Image>& icon, bool collected, const engine::SpriteRef& active,
                     const engine::SpriteRef& hidden) {
  ShowIcon(icon, collected ? active : hidden);
}

}  // namespace game
