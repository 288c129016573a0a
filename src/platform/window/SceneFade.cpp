/*
 * Takes the disappearance of the remembered root object as a scene change, starts the shared fade
 * and paints it in black over the canvas.
 */
#include "platform/window/SceneFade.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/drawing/Effects.h"
#include "platform/window/View.h"

namespace engine {

void SceneFade::watch(const Engine& engine) {
  if (!sceneRoot_.empty() && engine.get(sceneRoot_)) return;
  const auto roots = engine.roots();
  // The old id is kept, so the fade starts once new roots appear.
  if (roots.empty()) return;
  if (!sceneRoot_.empty()) Effects::Fade(kSeconds);  // not the first scene of the run
  sceneRoot_ = roots.front()->id();
}

bool SceneFade::overlayShowing() const { return Effects::FadeAlpha() > 0; }

void SceneFade::drawOverlay(CanvasPainter& painter) {
  painter.fillRect({0, 0}, {kCanvasWidth, kCanvasHeight}, {0, 0, 0, Effects::FadeAlpha()});
}

}  // namespace engine
