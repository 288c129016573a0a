#include "app/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "platform/window/TextCache.h"

namespace app {

namespace {
// Pixels per canvas unit of the screens looked at: phones 390 and 540 pixels
// across, a 1280 x 720 window; hinting makes text relatively wider at some.
struct Screen {
  const char* name;
  float scale;
};
constexpr Screen kScreens[] = {{"390x844", 390.0f / 720.0f}, {"540x960", 540.0f / 720.0f}, {"1280x720", 720.0f / 1280.0f}};
constexpr float kSlack = 1;  // pixels of rounding let pass

// Why the text does not fit its box at `scale`, or "".
std::string Misfit(const engine::Text& t, engine::Vec2 objectScale, float scale, engine::TextCache& fonts) {
  const int px = static_cast<int>(std::lround(t.fontSize * std::abs(objectScale.y) * scale));
  const float width = std::abs(t.size.x * objectScale.x) * scale;
  const float height = std::abs(t.size.y * objectScale.y) * scale;
  if (px < 1 || t.shrink) return "";  // a shrinking text keeps to its box's one line
  const engine::FontFace face = engine::FontFaceNamed(t.font);
  const std::vector<std::string> lines = fonts.wrap(t.text, px, width, face);
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, fonts.measure(line, px, face));
  const int lineHeight = fonts.lineHeight(px, face);
  if (static_cast<float>(widest) > width + kSlack)
    return "is wider than its box (" + std::to_string(widest) + " of " + std::to_string(std::lround(width)) + " pixels)";
  // One line may stand taller than its box (the font's line gap is air); more lines may not.
  if (lines.size() > 1 && static_cast<float>(lines.size() * lineHeight) > height + kSlack)
    return "wraps to " + std::to_string(lines.size()) + " lines, taller than its box (" +
           std::to_string(lines.size() * lineHeight) + " of " + std::to_string(std::lround(height)) + " pixels)";
  return "";
}
}  // namespace

std::vector<std::string> TextFitWarnings(const engine::Engine& engine, const std::string& file,
                                         engine::TextCache& fonts) {
  std::vector<std::string> warnings;
  for (const engine::Object* o : engine.allObjects())
    for (const auto& c : o->components()) {
      const auto* t = dynamic_cast<const engine::Text*>(c.get());
      if (!t || t->text.empty()) continue;
      for (const Screen& screen : kScreens)
        if (const std::string why = Misfit(*t, o->scale(), screen.scale, fonts); !why.empty()) {
          warnings.push_back(file + ": " + o->path() + ": Text \"" + t->text + "\" " + why + " at " + screen.name);
          break;
        }
    }
  return warnings;
}

}  // namespace app
