/*
 * Shows one line at a time for its callers: start registers the component in current_, Say fills
 * and times the toast, and frame hides it.
 */
#include "menu/ShopNotice.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/sound/AudioSource.h"

namespace game {

void ShopNotice::start() {
  current_ = engine::Ref<ShopNotice>(object().ref(), this);
  Toast.setActive(false);
}

void ShopNotice::Say(const std::string& text, Kind kind) {
  ShopNotice* self = current_.get();
  if (!self) return;
  if (self->Label) self->Label->text = text;
  self->Toast.setActive(true);
  // A new line restarts the time: said at 10.0 and again at 11.0, the toast hides at 12.6, not
  // 11.6.
  self->until_ = self->engine().time().unscaledTime + kSeconds;
  const engine::SoundRef& clip = kind == Kind::Refused ? self->Refused : self->Bought;
  if (auto* source = self->object().component<engine::AudioSource>(); source && clip) source->playClip(clip);
}

void ShopNotice::frame() {
  // A negative until_ means nothing is pending, so each showing is hidden just once.
  if (until_ >= 0 && engine().time().unscaledTime >= until_) {
    until_ = -1;
    Toast.setActive(false);
  }
}

void ShopNotice::Describe(engine::ClassBuilder<ShopNotice>& c) {
  c.setting("Toast", &ShopNotice::Toast).required();
  c.setting("Label", &ShopNotice::Label).required();
  c.setting("Refused", &ShopNotice::Refused).setting("Bought", &ShopNotice::Bought);
}

TRICKSHOT_COMPONENT(ShopNotice);

}  // namespace game
