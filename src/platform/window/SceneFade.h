// Scene changes come up from black instead of cutting: watches for a new
// scene at the end of every frame and draws the fade of Effects over
// everything. Takes no input.
#pragma once

#include "platform/Handle.h"
#include "platform/ui/Overlay.h"

namespace engine {

class Engine;

class SceneFade : public Overlay {
 public:
  static constexpr float kSeconds = 0.25f;

  // Call at the end of every frame: a scene that replaced the last one starts a fade.
  void watch(const Engine& engine);

  bool overlayShowing() const override;
  void drawOverlay(CanvasPainter& painter) override;
  bool overlayPointer(Vec2, bool) override { return false; }
  bool overlayKey(const std::string&, bool) override { return false; }

 private:
  ObjectId sceneRoot_;  // the first root of the scene last seen
};

}  // namespace engine
