// Draws one frame of the engine's scene with the SDL renderer: the level's
// sprites through the first active camera (orthographic, Camera.size = half
// the visible height), then every canvas's images, texts and sprites, then the
// overlays that are showing, on the portrait canvas's viewport (see View.h);
// the level and anchored pieces of the interface reach beyond it to the screen's edges. Sprites are the vector shapes and SVG art of the content, tinted by the
// renderer's or image's colour (multiplied, alpha included). A button's image
// is drawn darker while pressed and greyed while not interactable.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/drawing/SpriteShape.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Overlay.h"
#include "platform/window/Batch.h"
#include "platform/window/DrawList.h"
#include "platform/window/SvgTextures.h"
#include "platform/window/TextCache.h"
#include "platform/window/View.h"

namespace engine {

class Engine;

class Renderer : public CanvasPainter {
 public:
  explicit Renderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFontPath);

  // Draws the frame into the renderer's current target; does not present.
  void draw(const Engine& engine);
  // The viewport of the last frame drawn.
  const View& view() const { return view_; }
  std::vector<Overlay*> overlays;
  // Pixels of the screen the device keeps for itself (a phone's notch, on the web).
  ScreenReach insets;

  // Off: everything is worked out but nothing reaches SDL (measures our own cost).
  void setSubmit(bool on) { submit_ = on; }
  size_t verticesLastFrame() const { return vertices_; }

  void fillRect(Vec2 centre, Vec2 size, Color color) override;
  void sprite(const SpriteRef& sprite, Vec2 centre, Vec2 size, Color color) override;
  void text(const std::string& text, Vec2 centre, Vec2 box, float fontSize, Color color,
            const std::string& align = "center", FontFace face = FontFace::Sans) override;

 private:
  // Local units to pixels: p' = (a x + c y + tx, b x + d y + ty).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Origin at `origin` pixels, `unit` pixels per unit, turned counter-clockwise, scaled, y up.
    static Affine Make(Vec2 origin, float unit, float degrees, Vec2 scale);
    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float pixelScale() const;  // pixels per unit, averaged over the axes
    float maxStretch() const;  // pixels per unit along the longer axis
  };

  void drawShape(const SpriteShape& shape, const Affine& m, Color tint, float degrees);
  // Sprites with a "motion" (see SpriteMotion.h), in RendererMotion.cpp.
  void drawMoving(const LevelItem& item, const SpriteShape& shape, const Affine& m, Color color,
                  const LevelView& level);
  void drawPips(const SpriteMotion& motion, ObjectId id, const Affine& m, Color color);
  void drawParticles(const SpriteMotion& motion, const LevelItem& item, float age, uint32_t seed, Color color,
                     const LevelView& level);
  void drawDefeats(const LevelView& level);
  void drawRings(const LevelView& level);
  const SpriteShape& named(const std::string& sprite);
  float ageOf(ObjectId id);  // real seconds since the object was first drawn
  void forgetUnseen();
  bool onScreen(const SpriteShape& shape, const Affine& m) const;
  bool offOutput(const std::vector<Vec2>& pixels) const;
  static Affine Posed(const Affine& m, Vec2 scale, Vec2 pivot);
  void drawSvg(const ShapePart& part, const Affine& m, Color tint);
  void paintClosedPart(const ShapePart& part, float unit, Color tint);
  // A plain rectangle, and a sprite stretched to `size`, on the canvas (turned by `degrees`).
  void fillQuad(Vec2 centre, Vec2 size, float degrees, Color color);
  void drawStretched(const SpriteRef& sprite, Vec2 centre, Vec2 size, float degrees, Color color);
  void drawLine(const std::string& text, Vec2 centre, float pixelHeight, float degrees, Color color, FontFace face);
  void drawTextBlock(const std::string& text, Vec2 canvasCentre, float degrees, Vec2 box, float fontSize,
                     Color color, const std::string& align, FontFace face);
  // The size at which `text` fits on one line `boxWidth` canvas units wide (at most `fontSize`).
  float oneLineSize(const std::string& text, float fontSize, float boxWidth, FontFace face);
  void drawCanvasItem(const CanvasItem& item);
  void clearTo(SDL_Color background);
  // The passing effects of platform/drawing/Effects.h.
  void applyEffects(const LevelItem& item, const SpriteShape& shape, Vec2& at, Color& color);
  void drawEffects(const LevelView& level);
  void flush();

  SDL_Renderer* sdl_;
  TextCache text_;
  SpriteShapeCache shapes_;
  const Content* content_ = nullptr;  // of the frame being drawn: sprites a motion names
  float clock_ = 0;                    // real seconds drawn so far
  struct Born {
    float at = 0;
    uint32_t frame = 0;
  };
  std::unordered_map<uint64_t, Born> born_;  // objects whose drawing follows their age
  uint32_t frame_ = 0;
  SvgTextures svg_;
  std::string contentFolder_;  // SVG files are named from here
  Batch batch_;
  View view_;
  Vec2 output_;  // the drawing area in pixels, this frame
  std::vector<Vec2> scratch_;
  bool submit_ = true;
  size_t vertices_ = 0;
};

Color Tint(Color a, Color b);
// The look of a button's image: darker while pressed, greyed while not interactable.
Color ButtonLook(Color base, bool pressed, bool interactable);

}  // namespace engine
