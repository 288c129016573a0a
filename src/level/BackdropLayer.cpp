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

// The view drawn this frame: the overview's, the held one or the camera's own, within its bounds.
void BackdropLayer::frame() {
  if (!camera_) return;
  const engine::Camera& cam = *camera_.get();
  const float zoom = Zoom && cam.size > 0 ? std::max(1.0f, cam.drawnSize() / cam.size) : 1;
  const engine::Vec2 p = PlaceFor({base_.x, base_.y}, Rate, cam.drawnCentre(), zoom);
  object().setPosition({p.x, p.y, base_.z});
  object().setLocalScale(baseScale_ * zoom);
}

void BackdropLayer::Describe(engine::ClassBuilder<BackdropLayer>& c) {
  c.setting("Rate", &BackdropLayer::Rate).setting("Zoom", &BackdropLayer::Zoom);
}

TRICKSHOT_COMPONENT(BackdropLayer);

}  // namespace game
