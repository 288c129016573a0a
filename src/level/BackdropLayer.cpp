#include "level/BackdropLayer.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/drawing/Camera.h"

namespace game {

engine::Vec2 BackdropLayer::PlaceFor(engine::Vec2 base, float rate, engine::Vec2 centre, float zoom) {
  // Offset from the view's centre: the layer's own, less the share of the camera's way it did not follow.
  const engine::Vec2 offset = base - centre * (1 - rate);
  return centre + offset * zoom;
}

void BackdropLayer::start() {
  base_ = object().localPosition();
  baseScale_ = object().localScale();
  if (auto* cam = engine().findFirst<engine::Camera>()) camera_ = cam->object().get<engine::Camera>();
  frame();
}

// The view drawn this frame: the overview's while it shows, else the camera's own.
void BackdropLayer::frame() {
  if (!camera_) return;
  const engine::Camera& cam = *camera_.get();
  const bool overview = cam.shownSize > 0;
  const engine::Vec3 at = cam.object().position();
  const engine::Vec2 centre = overview ? cam.shownCentre : engine::Vec2{at.x, at.y};
  const float zoom = Zoom && overview && cam.size > 0 ? std::max(1.0f, cam.shownSize / cam.size) : 1;
  const engine::Vec2 p = PlaceFor({base_.x, base_.y}, Rate, centre, zoom);
  object().setPosition({p.x, p.y, base_.z});
  object().setLocalScale(baseScale_ * zoom);
}

void BackdropLayer::Describe(engine::ClassBuilder<BackdropLayer>& c) {
  c.setting("Rate", &BackdropLayer::Rate).setting("Zoom", &BackdropLayer::Zoom);
}

TRICKSHOT_COMPONENT(BackdropLayer);

}  // namespace game
