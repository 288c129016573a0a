// Small steps that the level objects share: reading the tag of what touched
// them, spawning an effect at an anchor, showing a sprite, and swallowing a
// projectile. Every step does nothing on an empty handle.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/Content.h"
#include "platform/Handle.h"

namespace engine {
class Collider;
class Object;
struct Contact;
}  // namespace engine

namespace game {

// Tags the level objects react to.
inline constexpr std::string_view kBulletTag = "Bullet";
inline constexpr std::string_view kFireBulletTag = "FireBullet";
inline constexpr std::string_view kRocketTag = "Rocket";
inline constexpr std::string_view kExplosionTag = "TNT";  // an explosion area

// The object whose collider entered a trigger (the collider's own object).
engine::ObjectRef Entering(engine::Collider& other);
bool HasTag(const engine::ObjectRef& o, std::string_view tag);
bool HasAnyTag(const engine::ObjectRef& o, std::initializer_list<std::string_view> tags);

// Spawns `effect` at the anchor's world position and rotation.
engine::ObjectRef SpawnAt(const engine::TemplateRef& effect, const engine::ObjectRef& anchor);
// Shows `sprite` on the sprite renderer of `target`.
void ShowSprite(const engine::ObjectRef& target, const engine::SpriteRef& sprite);
// Destroys a projectile and takes it off ActiveBullets' count (once, see
// ActiveBullets::CountOff); the caller runs the game-over test where its own
// order of steps puts it.
void Swallow(const engine::ObjectRef& projectile);

}  // namespace game
