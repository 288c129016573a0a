// A UI image on the 720 x 1280 interface canvas: a sprite, an override
// sprite that replaces it while set, a colour and a rectangle.
#pragma once

#include "platform/Component.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Registry.h"

namespace engine {

class Image : public Component {
 public:
  SpriteRef sprite;
  SpriteRef overrideSprite;  // shown instead of `sprite` while set
  Color color;
  Vec2 size{100, 100};       // canvas units; the object's position is the centre
  int order = 0;

  const SpriteRef& shownSprite() const { return overrideSprite ? overrideSprite : sprite; }

  static void Describe(ClassBuilder<Image>& c);
};

}  // namespace engine
