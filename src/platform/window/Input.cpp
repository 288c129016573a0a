#include "platform/window/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Engine.h"
#include "platform/TextEntry.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/PointerListener.h"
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

bool IsShift(SDL_Keycode key) { return key == SDLK_LSHIFT || key == SDLK_RSHIFT; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The play field's point under a canvas point: through the level camera's own
// view (not a view drawn for show), or nothing when there is no camera or the
// point is on the interface or off the screen.
bool FieldPoint(const DrawList& list, Vec2 p, Vec2& world) {
  const ScreenReach& screen = Anchor::Screen;
  if (!list.camera || p.x < -kCanvasWidth / 2 - screen.left || p.x > kCanvasWidth / 2 + screen.right ||
      p.y > kCanvasHeight / 2 + screen.top || p.y < -kCanvasHeight / 2 - screen.bottom)
    return false;
  for (const CanvasItem& item : list.canvas)
    if (ImageContains(item, p)) return false;
  world = LevelView::CanvasToWorld(p, list.cameraPosition, list.camera->size, LevelLift(list));
  return true;
}

// A key acts as a tap at its button's centre, so a panel over the button
// shields it; a button with no image of its own is shielded with the button
// above it in the hierarchy (a Shift shortcut beside its control).
bool KeyReaches(const DrawList& list, const Button& button) {
  const Button* shown = &button;
  Vec2 centre;
  for (const Object* o = button.object().parent(); o && !ButtonCentre(list, *shown, centre); o = o->parent())
    if (const Button* b = o->component<Button>()) shown = b;
  return !ButtonCentre(list, *shown, centre) || ButtonAt(list, centre) == shown;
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
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      pointerMove(kMouse, view.pixelToCanvas({e.motion.x * perPoint.x, e.motion.y * perPoint.y}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vec2 p = view.pixelToCanvas({e.tfinger.x * pixelSize.x, e.tfinger.y * pixelSize.y});
      PointerId id = static_cast<PointerId>(e.tfinger.fingerId & 0x7fffffffffffffffLL);
      if (e.type == SDL_FINGERDOWN) pointerDown(id, p);
      else if (e.type == SDL_FINGERUP) pointerUp(id, p);
      else pointerMove(id, p);
      return;
    }
    case SDL_TEXTINPUT:
      if (TextEntry::Active()) TextEntry::Type(e.text.text);
      return;
    case SDL_KEYDOWN:
      if (TextEntry::Active()) return typingKey(e.key.keysym.sym);
      if (IsShift(e.key.keysym.sym)) shiftKeys_.insert(e.key.keysym.sym);
      if (!e.key.repeat) keyDown(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0 || !shiftKeys_.empty());
      return;
    case SDL_KEYUP:
      shiftKeys_.erase(e.key.keysym.sym);
      keyUp(e.key.keysym.sym);
      return;
    default:
      return;
  }
}

bool Input::tellPress() {
  bool taken = false;
  for (PointerListener* l : engine_.findAll<PointerListener>()) taken = l->anyPress() || taken;
  return taken;
}

void Input::typingKey(SDL_Keycode key) {
  if (key == SDLK_BACKSPACE) TextEntry::Backspace();
  else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) TextEntry::End();
}

void Input::pointerDown(PointerId id, Vec2 p) {
  TextEntry::End();  // a press anywhere ends the typing; on a field it starts again
  if (Overlay* o = showingOverlay(); o && o->overlayPointer(p, true)) return;
  pointerUp(id, {1e9f, 1e9f});  // a pointer never holds two buttons
  if (tellPress()) return;
  const DrawList list = CollectDrawList(engine_);
  Vec2 world;
  if (FieldPoint(list, p, world)) {
    fieldPointers_.insert(id);
    for (PointerListener* l : engine_.findAll<PointerListener>()) l->fieldDown(world);
    return;
  }
  Button* b = ButtonAt(list, p);
  if (!b || !b->usable()) return;
  pointers_[id] = b->ref<Button>();
  b->press();
}

void Input::pointerMove(PointerId id, Vec2 p) {
  if (!fieldPointers_.count(id)) return;
  const DrawList list = CollectDrawList(engine_);
  if (!list.camera) return;
  // A drag stays on the field wherever it goes, over the interface too.
  Vec2 world = LevelView::CanvasToWorld(p, list.cameraPosition, list.camera->size, LevelLift(list));
  for (PointerListener* l : engine_.findAll<PointerListener>()) l->fieldDrag(world);
}

void Input::pointerUp(PointerId id, Vec2 p) {
  if (fieldPointers_.erase(id))
    for (PointerListener* l : engine_.findAll<PointerListener>()) l->fieldUp();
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

void Input::keyDown(SDL_Keycode key, bool shift) {
  const std::string name = ShortcutName(key);
  if (Overlay* o = showingOverlay(); o && o->overlayKey(name, true)) return;
  if (keys_.count(key)) return;
  if (tellPress()) return;
  const DrawList list = CollectDrawList(engine_);
  auto pressable = [&](const std::string& wanted) {
    std::vector<Held> found;
    for (KeyShortcut* k : engine_.findAll<KeyShortcut>()) {
      if (!SameName(k->key, wanted)) continue;
      Button* b = k->object().component<Button>();
      if (b && b->usable() && KeyReaches(list, *b)) found.push_back(b->ref<Button>());
    }
    return found;
  };
  // With Shift, "Shift+Left" first; a key with no Shift shortcut works as without.
  std::vector<Held> pressed = shift ? pressable("Shift+" + name) : std::vector<Held>{};
  if (pressed.empty()) pressed = pressable(name);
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
    bool reachable = !taken && KeyReaches(list, *b);
    b->release();
    if (reachable) b->click();
  }
}

void Input::deliverText(const std::string& text) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  // SDL hands text over in pieces of at most its event's buffer, as typing does.
  constexpr size_t kPiece = sizeof ev.text.text - 1;
  for (size_t at = 0; at < text.size(); at += kPiece) {
    const std::string piece = text.substr(at, kPiece);
    std::copy(piece.begin(), piece.end(), ev.text.text);
    ev.text.text[piece.size()] = '\0';
    handle(ev, View{}, {1, 1}, {kCanvasWidth, kCanvasHeight});
  }
}

bool Input::deliverKey(const std::string& keyName, bool down) {
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) return false;
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = key;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  handle(ev, View{}, {1, 1}, {kCanvasWidth, kCanvasHeight});  // keys need no view
  return true;
}

void Input::releaseAll() {
  std::vector<Held> all;
  for (auto& [id, h] : pointers_) all.push_back(h);
  for (auto& [key, hs] : keys_) all.insert(all.end(), hs.begin(), hs.end());
  pointers_.clear();
  keys_.clear();
  shiftKeys_.clear();
  if (!fieldPointers_.empty())
    for (PointerListener* l : engine_.findAll<PointerListener>()) l->fieldUp();
  fieldPointers_.clear();
  for (const Held& h : all)
    if (Button* b = h.get()) b->release();
}

}  // namespace engine
