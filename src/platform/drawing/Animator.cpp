/*
 * Keeps named integers and, when the one called `parameter` changes or the component starts,
 * copies the matching state's sprite and colour onto the SpriteRenderer and the Image of the same
 * object. Values under other names are stored without visible effect.
 */
#include "platform/drawing/Animator.h"

#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace engine {

bool ParseSetting(const Json& v, AnimatorState& out, SettingContext& ctx) {
  if (!v.is_object() || !v.contains("value")) {
    ctx.error("a state is {\"value\": n, \"sprite\": name, \"color\": colour}");
    return false;
  }
  if (!ParseSetting(v["value"], out.value, ctx)) return false;
  if (v.contains("sprite") && !ParseSetting(v["sprite"], out.sprite, ctx)) return false;
  if (v.contains("color")) {
    // Lets apply() leave the component's own colour alone when the state gave none.
    out.hasColor = true;
    if (!ParseSetting(v["color"], out.color, ctx)) return false;
  }
  return true;
}

void Animator::setInteger(const std::string& name, int value) {
  auto it = values_.find(name);
  // Storing the same value again applies nothing, so a look changed elsewhere in the meantime
  // stays.
  if (it != values_.end() && it->second == value) return;
  values_[name] = value;
  if (name == parameter) apply();
}

int Animator::getInteger(const std::string& name) const {
  auto it = values_.find(name);
  // An unset parameter reads as 0, so a state with value 0 applies at start without any
  // setInteger().
  return it == values_.end() ? 0 : it->second;
}

void Animator::start() { apply(); }

void Animator::apply() {
  int v = getInteger(parameter);
  for (const auto& s : states) {
    // The first match wins and ends the search; with no match the look stays as it was.
    if (s.value != v) continue;
    if (auto* r = object().component<SpriteRenderer>()) {
      if (s.sprite) r->sprite = s.sprite;
      if (s.hasColor) r->color = s.color;
    }
    if (auto* i = object().component<Image>()) {
      if (s.sprite) i->sprite = s.sprite;
      if (s.hasColor) i->color = s.color;
    }
    return;
  }
}

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.setting("parameter", &Animator::parameter).setting("states", &Animator::states);
}

TRICKSHOT_COMPONENT(Animator);

}  // namespace engine
