/*
 * Picks out the scene roots whose whole subtree has no camera or canvas, keeping the order in
 * which the engine lists them.
 */
#include "level/LevelObjects.h"

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Canvas.h"

namespace game {

namespace {

bool HoldsKit(const engine::Engine& e, const engine::Object& o) {
  if (o.component<engine::Camera>() || o.component<engine::Canvas>()) return true;
  // One camera or canvas at any depth excludes the whole root; ids that resolve to nothing are
  // skipped.
  for (engine::ObjectId id : o.children())
    if (const engine::Object* child = e.get(id); child && HoldsKit(e, *child)) return true;
  return false;
}

}  // namespace

std::vector<const engine::Object*> LevelOwnRoots(const engine::Engine& e) {
  std::vector<const engine::Object*> own;
  for (const engine::Object* root : e.roots())
    if (!HoldsKit(e, *root)) own.push_back(root);
  return own;
}

}  // namespace game
