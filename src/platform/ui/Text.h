// A text label on the interface canvas.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/Registry.h"
#include "platform/ui/Fonts.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  float fontSize = 40;  // canvas units
  Color color;
  std::string align = "center";  // left, center, right
  std::string font = "sans";     // the face by role, see Fonts.h
  Vec2 size{400, 60};
  bool shrink = false;  // too wide for its box: drawn smaller on one line instead of wrapped
  int order = 0;

  static void Describe(ClassBuilder<Text>& c);
};

}  // namespace engine
