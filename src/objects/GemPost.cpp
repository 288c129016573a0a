#include "objects/GemPost.h"

#include "menu/BackGrounds.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"
#include "platform/drawing/SpriteRenderer.h"
#include "state/Controller.h"

namespace game {

namespace {
constexpr engine::Color kMissingGem{1, 1, 1, 0.3f};  // the socket's gem, not yet collected
}  // namespace

// The gem is read only here: one collected during this visit opens the post
// the next time the level is loaded.
void GemPost::start() {
  if (engine::Object* post = Post.get()) PostCollider = post->get<engine::Collider>();
  if (Controller::Has(Controller::Gems, Gem)) {
    ShowSprite(Post, ActivePost);
  } else {
    ShowSprite(Post, InactivePost);
    if (auto* gem = Socket.component<engine::SpriteRenderer>()) gem->color = kMissingGem;
    if (PostCollider) PostCollider->setTrigger(true);
  }
}

// The projectile stays in play; every such contact starts another load.
void GemPost::contactBegin(const engine::Contact& contact) {
  if (!HasAnyTag(contact.other, {kBulletTag, kExplosionTag, kFireBulletTag})) return;
  postParticle.setActive(true);
  ShowSprite(Post, BrokenPost);
  Socket.setActive(false);  // its gem flies off in the shards
  BackGrounds::ActBG = 4;
  startRoutine(LoadSecret());
}

void GemPost::LoadSecretLevel() { startRoutine(LoadSecret()); }

engine::Routine GemPost::LoadSecret() {
  Transition.setActive(true);
  co_await engine::WaitSeconds{2.0};
  engine().loadScene(Level);
}

TRICKSHOT_COMPONENT(GemPost);

}  // namespace game
