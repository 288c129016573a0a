#include "platform/window/Input.h"

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/window/DrawList.h"

namespace engine {

namespace {

// Keys that stand for a shortcut name besides their own.
struct KeyAlias {
  SDL_Keycode key;
  const char* name;
};
constexpr KeyAlias kAliases[] = {
    {SDLK_LEFT, "Left"},   {SDLK_a, "Left"},       {SDLK_RIGHT, "Right"}, {SDLK_d, "Right"},
    {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_r, "R"},
};

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string Input::ShortcutName(SDL_Keycode key) {
  for (const auto& a : kAliases)
    if (a.key == key) return a.name;
  return SDL_GetKeyName(key);
}

Overlay* Input::showingOverlay() const {
  for (Overlay* o : overlays)
    if (o && o->overlayShowing()) return o;
  return nullptr;
}

void Input::handle(const SDL_Event& e, const View& view, Vec2 perPoint, Vec2 pixelSize) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as finger events; SDL's mouse copies of them are ignored.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p = view.pixelToCanvas({e.button.x * perPoint.x, e.button.y * perPoint.y});
      if (e.type == SDL_MOUSEBUTTONDOWN) pointerDown(kMouse, p);
      else pointerUp(kMouse, p);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      Vec2 p = view.pixelToCanvas({e.tfinger.x * pixelSize.x, e.tfinger.y * pixelSize.y});
      PointerId id = static_cast<PointerId>(e.tfinger.fingerId & 0x7fffffffffffffffLL);
      if (e.type == SDL_FINGERDOWN) pointerDown(id, p);
      else pointerUp(id, p);
      return;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) keyDown(e.key.keysym.sym);
      return;
    case SDL_KEYUP:
      keyUp(e.key.keysym.sym);
      return;
    default:
      return;
  }
}

void Input::pointerDown(PointerId id, Vec2 p) {
  if (Overlay* o = showingOverlay(); o && o->overlayPointer(p, true)) return;
  pointerUp(id, {1e9f, 1e9f});  // a pointer never holds two buttons
  Button* b = ButtonAt(CollectDrawList(engine_), p);
  if (!b || !b->usable()) return;
  pointers_[id] = b->ref<Button>();
  b->press();
}

void Input::pointerUp(PointerId id, Vec2 p) {
  Overlay* o = showingOverlay();
  const bool taken = o && o->overlayPointer(p, false);
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Held held = it->second;
  pointers_.erase(it);
  Button* b = held.get();
  if (!b) return;
  // Held from before the overlay showed: let go, but no click through it.
  bool over = !taken && ButtonAt(CollectDrawList(engine_), p) == b;
  b->release();
  if (over) b->click();
}

void Input::keyDown(SDL_Keycode key) {
  const std::string name = ShortcutName(key);
  if (Overlay* o = showingOverlay(); o && o->overlayKey(name, true)) return;
  if (keys_.count(key)) return;
  const DrawList list = CollectDrawList(engine_);
  std::vector<Held> pressed;
  for (KeyShortcut* k : engine_.findAll<KeyShortcut>()) {
    if (!SameName(k->key, name)) continue;
    Button* b = k->object().component<Button>();
    if (!b || !b->usable()) continue;
    // The key acts as a tap at the button's centre: a panel over it shields it.
    Vec2 centre;
    if (ButtonCentre(list, *b, centre) && ButtonAt(list, centre) != b) continue;
    pressed.push_back(b->ref<Button>());
  }
  if (pressed.empty()) return;
  keys_[key] = pressed;
  for (const Held& h : pressed)
    if (Button* b = h.get()) b->press();
}

void Input::keyUp(SDL_Keycode key) {
  Overlay* o = showingOverlay();
  const bool taken = o && o->overlayKey(ShortcutName(key), false);
  auto it = keys_.find(key);
  if (it == keys_.end()) return;
  std::vector<Held> held = std::move(it->second);
  keys_.erase(it);
  const DrawList list = CollectDrawList(engine_);
  for (const Held& h : held) {
    Button* b = h.get();
    if (!b) continue;
    Vec2 centre;
    bool reachable = !taken && (!ButtonCentre(list, *b, centre) || ButtonAt(list, centre) == b);
    b->release();
    if (reachable) b->click();
  }
}

void Input::releaseAll() {
  std::vector<Held> all;
  for (auto& [id, h] : pointers_) all.push_back(h);
  for (auto& [key, hs] : keys_) all.insert(all.end(), hs.begin(), hs.end());
  pointers_.clear();
  keys_.clear();
  for (const Held& h : all)
    if (Button* b = h.get()) b->release();
}

}  // namespace engine
