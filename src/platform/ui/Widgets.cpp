/*
 * Ties the setting names of images and text labels to the members that hold them.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

void Image::Describe(ClassBuilder<Image>& c) {
  c.setting("sprite", &Image::sprite)
      .setting("overrideSprite", &Image::overrideSprite)
      .setting("color", &Image::color)
      .setting("size", &Image::size)
      .setting("order", &Image::order);
}

// "font" takes its choices from FontNames(), so a new face has to be added there as well as in
// FontFaceNamed.
void Text::Describe(ClassBuilder<Text>& c) {
  c.setting("text", &Text::text)
      .setting("fontSize", &Text::fontSize)
      .setting("color", &Text::color)
      .setting("align", &Text::align)
      .setting("font", &Text::font)
      .oneOf(FontNames())
      .setting("size", &Text::size)
      .setting("shrink", &Text::shrink)
      .setting("order", &Text::order);
}

TRICKSHOT_COMPONENT(Image);
TRICKSHOT_COMPONENT(Text);

}  // namespace engine
