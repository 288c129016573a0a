// Where the game lands in the window: one portrait viewport of the
// interface canvas (720 x 1280 units), as large as fits without distortion and
// centred; the level is drawn on beyond it to the window's edges, and the
// interface's anchored pieces move there (platform/ui/Anchor.h). The level camera draws
// into the same viewport, so the interface lies over the level the same way
// at any window size. Pixels: origin top left, y down.
#pragma once

#include <algorithm>

#include "platform/Math.h"
#include "platform/ui/Canvas.h"

namespace engine {

struct View {
  float left = 0, top = 0, width = kCanvasWidth, height = kCanvasHeight;  // viewport in pixels
  float scale = 1;  // pixels per canvas unit

  static View Fit(int pixelWidth, int pixelHeight) {
    View v;
    v.scale = std::max(1e-6f, std::min(pixelWidth / kCanvasWidth, pixelHeight / kCanvasHeight));
    v.width = kCanvasWidth * v.scale;
    v.height = kCanvasHeight * v.scale;
    v.left = (pixelWidth - v.width) / 2;
    v.top = (pixelHeight - v.height) / 2;
    return v;
  }
  Vec2 centre() const { return {left + width / 2, top + height / 2}; }
  Vec2 canvasToPixel(Vec2 c) const { return {centre().x + c.x * scale, centre().y - c.y * scale}; }
  Vec2 pixelToCanvas(Vec2 p) const { return {(p.x - centre().x) / scale, (centre().y - p.y) / scale}; }
  bool contains(Vec2 p) const { return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height; }
};

// The level camera in the viewport: `size` world units from the centre to the top.
// `lift`: canvas units the camera's centre is drawn above the canvas's centre.
struct LevelView {
  View view;
  Vec2 camera;
  float pixelsPerUnit = 1;
  float lift = 0;

  static LevelView Of(const View& v, Vec2 camera, float cameraSize, float lift = 0) {
    return {v, camera, v.height / (2 * std::max(1e-4f, cameraSize)), lift};
  }
  // A canvas point (the interface's units) under a camera at `camera` of half-height `cameraSize`.
  static Vec2 CanvasToWorld(Vec2 canvas, Vec2 camera, float cameraSize, float lift = 0) {
    return camera + Vec2{canvas.x, canvas.y - lift} * (2 * std::max(1e-4f, cameraSize) / kCanvasHeight);
  }
  Vec2 worldToPixel(Vec2 w) const {
    Vec2 c = view.canvasToPixel({0, lift});
    return {c.x + (w.x - camera.x) * pixelsPerUnit, c.y - (w.y - camera.y) * pixelsPerUnit};
  }
};

}  // namespace engine
