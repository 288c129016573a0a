#include "app/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "platform/window/TextCache.h"

namespace app {

namespace {
constexpr float kPhoneScale = 390.0f / 720.0f;  // pixels per canvas unit on a 390 pixel wide phone
constexpr float kSlack = 1;                     // pixels of rounding let pass
}  // namespace

std::vector<std::string> TextFitWarnings(const engine::Engine& engine, const std::string& file,
                                         engine::TextCache& fonts) {
  std::vector<std::string> warnings;
  for (const engine::Object* o : engine.allObjects())
    for (const auto& c : o->components()) {
      const auto* t = dynamic_cast<const engine::Text*>(c.get());
      if (!t || t->text.empty()) continue;
      const engine::Vec2 scale = o->scale();
      const int px = static_cast<int>(std::lround(t->fontSize * std::abs(scale.y) * kPhoneScale));
      const float width = std::abs(t->size.x * scale.x) * kPhoneScale;
      const float height = std::abs(t->size.y * scale.y) * kPhoneScale;
      if (px < 1) continue;
      const engine::FontFace face = engine::FontFaceNamed(t->font);
      const std::vector<std::string> lines = fonts.wrap(t->text, px, width, face);
      int widest = 0;
      for (const std::string& line : lines) widest = std::max(widest, fonts.measure(line, px, face));
      const int lineHeight = fonts.lineHeight(px, face);
      std::string why;
      if (static_cast<float>(widest) > width + kSlack)
        why = "is wider than its box (" + std::to_string(widest) + " of " + std::to_string(std::lround(width)) + " pixels)";
      // One line may stand taller than its box (the font's line gap is air); more lines may not.
      else if (lines.size() > 1 && static_cast<float>(lines.size() * lineHeight) > height + kSlack)
        why = "wraps to " + std::to_string(lines.size()) + " lines, taller than its box (" +
              std::to_string(lines.size() * lineHeight) + " of " + std::to_string(std::lround(height)) + " pixels)";
      if (!why.empty())
        warnings.push_back(file + ": " + o->path() + ": Text \"" + t->text + "\" " + why + " at 390 pixels across");
    }
  return warnings;
}

}  // namespace app
