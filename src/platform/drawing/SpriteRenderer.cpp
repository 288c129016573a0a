#include "platform/drawing/SpriteRenderer.h"

#include "platform/Object.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

bool ParseSetting(const Json& v, Color& out, SettingContext& ctx) {
  if (v.is_string()) {
    // "#rrggbb" or "#rrggbbaa"
    std::string s = v.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
      out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return true;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      ok = ok && v[i].is_number();
      if (ok) c[i] = v[i].get<float>();
    }
    if (ok) {
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  ctx.error("expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] from 0 to 1");
  return false;
}

Vec2 SpriteRenderer::halfSize() const {
  Vec2 size{1, 1};
  if (sprite && sprite.def->contains("size") && (*sprite.def)["size"].is_array() && (*sprite.def)["size"].size() == 2)
    size = {(*sprite.def)["size"][0].get<float>(), (*sprite.def)["size"][1].get<float>()};
  Vec2 s = object().scale();
  return {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  c.setting("sprite", &SpriteRenderer::sprite)
      .setting("color", &SpriteRenderer::color)
      .setting("order", &SpriteRenderer::order)
      .setting("flipX", &SpriteRenderer::flipX)
      .setting("visible", &SpriteRenderer::visible);
}

TRICKSHOT_COMPONENT(SpriteRenderer);
TRICKSHOT_COMPONENT(Camera);
TRICKSHOT_COMPONENT(Canvas);

}  // namespace engine
