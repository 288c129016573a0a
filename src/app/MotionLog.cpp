/*
 * Writes one line of motion figures per drawn frame: the constructor opens the file that the
 * environment names, and each later call appends to it, or returns at once when no file is open.
 */
#include "app/MotionLog.h"

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"

namespace app {

namespace {

bool Projectile(const engine::Object& o) {
  return o.active() && (o.tag() == "Bullet" || o.tag() == "FireBullet" || o.tag() == "Rocket");
}

}  // namespace

MotionLog::MotionLog() {
  if (const char* path = std::getenv("TRICKSHOT_MOTION_LOG"); path && *path) out_.open(path);
}

void MotionLog::frameDrawn(const engine::Engine& e) {
  if (!out_.is_open()) return;
  out_ << e.frameCount() << ' ' << e.time().unscaledDeltaTime << ' ' << e.physicsStepsRun();
  const engine::Object* shot = nullptr;
  for (const engine::Object* root : e.roots())
    if (Projectile(*root)) {
      shot = root;
      break;
    }
  // Two dashes keep the camera's columns in place when nothing is in flight.
  if (shot) out_ << ' ' << shot->position().y << ' ' << shot->drawnPosition().y;
  else out_ << " - -";
  if (const auto* camera = e.findFirst<engine::Camera>())
    out_ << ' ' << camera->object().position().y << ' ' << camera->drawnCentre().y;
  out_ << '\n';
}

}  // namespace app
