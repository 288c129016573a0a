/*
 * Looks its handle up afresh on each call, so a helper acts only when get() yields an object at
 * that moment; otherwise the tag tests answer false and SpawnAt returns an empty handle.
 */
#include "objects/LevelObject.h"

#include "platform/Engine.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/physics/Collider.h"
#include "shooting/ActiveBullets.h"

namespace game {

engine::ObjectRef Entering(engine::Collider& other) { return other.object().ref(); }

bool HasTag(const engine::ObjectRef& o, std::string_view tag) {
  engine::Object* obj = o.get();
  return obj && obj->tag() == tag;
}

// An empty tag list matches nothing.
bool HasAnyTag(const engine::ObjectRef& o, std::initializer_list<std::string_view> tags) {
  engine::Object* obj = o.get();
  if (!obj) return false;
  for (std::string_view t : tags)
    if (obj->tag() == t) return true;
  return false;
}

// The anchor also supplies the engine that spawns the effect, so without it there is nowhere to
// spawn.
engine::ObjectRef SpawnAt(const engine::TemplateRef& effect, const engine::ObjectRef& anchor) {
  engine::Object* a = anchor.get();
  if (!a) return {};
  return a->engine().spawn(effect, a->position(), a->rotation());
}

void ShowSprite(const engine::ObjectRef& target, const engine::SpriteRef& sprite) {
  if (auto* r = target.component<engine::SpriteRenderer>()) r->sprite = sprite;
}

void Swallow(const engine::ObjectRef& projectile) {
  if (engine::Object* p = projectile.get()) ActiveBullets::CountOff(*p);
}

}  // namespace game
