#include "menu/Parallax.h"

#include "platform/Object.h"
#include "platform/drawing/SpriteRenderer.h"

namespace game {

void Parallax::start() {
  startpos = object().position().x;
  if (auto* sprite = object().component<engine::SpriteRenderer>()) length = sprite->halfSize().x * 2;
}

void Parallax::frame() {
  if (!cam) return;
  float c = cam.position().x;
  float t = c * (1 - parallaxEffect);
  float d = c * parallaxEffect;
  engine::Vec3 p = object().position();
  object().setPosition({startpos + d, p.y, p.z});
  // At most one tile per frame; the new anchor places the layer from the next frame on.
  if (t > startpos + length)
    startpos += length;
  else if (t < startpos - length)
    startpos -= length;
}

void Parallax::Describe(engine::ClassBuilder<Parallax>& c) {
  c.setting("cam", &Parallax::cam).required().setting("parallaxEffect", &Parallax::parallaxEffect);
}

TRICKSHOT_COMPONENT(Parallax);

}  // namespace game
