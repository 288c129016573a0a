// What one frame draws, in order: the level's sprites under the first active
// camera, then the interface canvases over them. Built fresh every frame from
// the active objects; the pointers are valid for that frame only. No SDL here.
//
// Level order: SpriteRenderer.order (higher on top), then z (farther from the
// camera, larger z, below), then scene order (parents before children,
// earlier objects first: the order of creation for loaded and spawned objects).
// Canvas order: Canvas.order, then scene order of the canvases; inside one
// canvas the item's order (Image.order, Text.order, SpriteRenderer.order),
// then scene order. Everything under a Canvas is in canvas units relative to
// the canvas object's position, moved with the screen's edges by the nearest
// Anchor on the object or above it.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace engine {

class Engine;
class Object;
class Component;
class Camera;
class Canvas;
class Button;
class SpriteRenderer;

struct Placement {
  Vec2 position;
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  float z = 0;
};

struct LevelItem {
  const SpriteRenderer* renderer;
  Placement at;  // world units, where it is drawn (between the last two physics steps)
};

struct CanvasItem {
  enum class Kind { Image, Text, Sprite };
  Kind kind;
  const Component* component;  // Image, Text or SpriteRenderer
  const Object* object;
  Placement at;  // canvas units, moved by the anchors above it (platform/ui/Anchor.h)
  float reachDown = 0;  // canvas units the image's touch area goes on below it
};

struct DrawList {
  const Camera* camera = nullptr;
  Vec2 cameraPosition;  // its own place, which input goes by
  Vec2 drawnCamera;     // the centre of the view drawn (see Camera::drawnCentre)
  float drawnCameraSize = 0;
  std::vector<LevelItem> level;    // back to front
  std::vector<CanvasItem> canvas;  // back to front
};

DrawList CollectDrawList(const Engine& engine);

// Canvas units the level is drawn up on this screen (see Camera::keepsToTop); 0 with no camera.
float LevelLift(const DrawList& list);

// Whether an image's rectangle (its size, scaled and turned with its object,
// and reaching down as its anchor says) holds the point.
bool ImageContains(const CanvasItem& image, Vec2 canvasPoint);

// The button that a pointer at `canvasPoint` works. The topmost image under
// the point decides: its button is the nearest one on its object or above it
// in the hierarchy. An image with no button stops the pointer (a panel shields
// what lies under it), so the result is then nullptr.
Button* ButtonAt(const DrawList& list, Vec2 canvasPoint);

// The centre of the first image on the button's object or below it, if any.
bool ButtonCentre(const DrawList& list, const Button& button, Vec2& centre);

}  // namespace engine
