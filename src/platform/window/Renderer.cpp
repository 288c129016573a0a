#include "platform/window/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Effects.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMinTextPixels = 3;  // smaller text would be unreadable specks
constexpr int kMaxEllipseSegments = 160;
constexpr int kMinEllipseSegments = 5;  // a rivet or an eye a few pixels across: more corners would not show

// Segments for an ellipse so that no chord strays more than a quarter pixel from the curve.
int EllipseSegments(float pixelRadius) {
  if (pixelRadius <= 1) return kMinEllipseSegments;
  float step = 2 * std::acos(std::max(-1.0f, 1 - 0.25f / pixelRadius));
  return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), kMinEllipseSegments, kMaxEllipseSegments);
}

// Cosine and sine of the n corners of an ellipse, worked out once per n.
const std::vector<Vec2>& UnitCircle(int n) {
  // One slot for each n up to the cap, so n must stay within it. A filled slot is not changed
  // again, which keeps returned references valid. The filling takes no lock, so calls belong on
  // one thread.
  static std::array<std::vector<Vec2>, kMaxEllipseSegments + 1> circles;
  std::vector<Vec2>& c = circles[static_cast<size_t>(n)];
  if (c.empty())
    for (int i = 0; i < n; ++i) {
      float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      c.push_back({std::cos(t), std::sin(t)});
    }
  return c;
}
}  // namespace

Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color ButtonLook(Color c, bool pressed, bool interactable) {
  // Not interactable wins over pressed.
  if (!interactable) {
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Each channel goes 70% of the way to the grey and is then darkened to 80%. Pure red has grey
    // 0.3 and becomes about (0.41, 0.17, 0.17).
    auto toward = [&](float v) { return (v + (grey - v) * 0.7f) * 0.8f; };
    return {toward(c.r), toward(c.g), toward(c.b), c.a * 0.6f};
  }
  if (pressed) return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
  return c;
}

// Scales first, then turns, then flips y; (a, b) and (c, d) are where the local x and y axes land.
// With unit 100 and 90 degrees, the local point (1, 0) lands 100 pixels above the origin.
Renderer::Affine Renderer::Affine::Make(Vec2 origin, float unit, float degrees, Vec2 scale) {
  float r = degrees * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  // y up in units, y down in pixels.
  return {unit * cs * scale.x, -unit * sn * scale.x, -unit * sn * scale.y, -unit * cs * scale.y, origin.x, origin.y};
}

// The geometric mean of the two axes: stretches of 40 and 10 give 20. The y flip makes the
// determinant negative for an unmirrored shape, hence the abs.
float Renderer::Affine::pixelScale() const { return std::sqrt(std::abs(a * d - b * c)); }

// Make() keeps the axes perpendicular, so no direction is stretched more than this. That makes it
// a proper bound for culling and for ellipse segments.
float Renderer::Affine::maxStretch() const {
  return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

Renderer::Renderer(SDL_Renderer* renderer, std::string fontPath)
    : sdl_(renderer), text_(renderer, std::move(fontPath)), svg_(renderer) {}

// May run many times in a frame, so the count adds up here and is zeroed only in draw(). A null
// renderer is how a switched-off submit_ reaches the batch.
void Renderer::flush() {
  vertices_ += batch_.vertexCount();
  batch_.submit(submit_ ? sdl_ : nullptr);
}

void Renderer::drawShape(const SpriteShape& shape, const Affine& m, Color tint, float degrees) {
  const float unit = m.pixelScale();
  for (const ShapePart& part : shape.parts) {
    switch (part.kind) {
      case ShapePart::Kind::Polygon:
        scratch_.resize(part.points.size());
        for (size_t i = 0; i < part.points.size(); ++i) scratch_[i] = m(part.points[i]);
        if (!offOutput(scratch_)) paintClosedPart(part, unit, tint);
        break;
      case ShapePart::Kind::Ellipse: {
        int n = EllipseSegments(std::max(part.radii.x, part.radii.y) * m.maxStretch());
        const std::vector<Vec2>& corners = UnitCircle(n);
        scratch_.resize(corners.size());
        for (size_t i = 0; i < corners.size(); ++i)
          scratch_[i] = m({part.centre.x + part.radii.x * corners[i].x, part.centre.y + part.radii.y * corners[i].y});
        if (!offOutput(scratch_)) paintClosedPart(part, unit, tint);
        break;
      }
      case ShapePart::Kind::Line:
        batch_.line(m(part.points[0]), m(part.points[1]), part.width * unit, Tint(part.fill, tint));
        break;
      case ShapePart::Kind::Text:
        drawLine(part.text, m(part.centre), part.height * unit, part.upright ? 0 : degrees, Tint(part.fill, tint),
                 part.font);
        break;
      case ShapePart::Kind::Svg:
        drawSvg(part, m, tint);
        break;
    }
  }
}

// The picture's rectangle under the affine map: its width and height along the
// mapped axes, turned as the mapped y axis is, mirrored when the map mirrors.
void Renderer::drawSvg(const ShapePart& part, const Affine& m, Color tint) {
  const float w = 2 * part.radii.x * std::sqrt(m.a * m.a + m.b * m.b);
  const float h = 2 * part.radii.y * std::sqrt(m.c * m.c + m.d * m.d);
  if (w < 0.5f || h < 0.5f || tint.a <= 0) return;
  flush();  // what was gathered so far lies under the picture
  if (!submit_) return;
  SDL_Texture* texture = svg_.get(contentFolder_ + "/" + part.file, w * part.resolution, h * part.resolution);
  if (!texture) return;
  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  const Vec2 at = m(part.centre);
  const SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
  // Pixels have y down: the picture's up (0, -1) turned clockwise by `angle` is the mapped y axis.
  const double angle = std::atan2(m.c, -m.d) / kDegToRad;
  const bool mirrored = m.a * m.d - m.b * m.c > 0;
  if (angle == 0 && !mirrored) SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
  else SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The closed outline in scratch_, in pixels: its fill, then the band inside
// its edge. A polygon brings its triangles; an ellipse has none and is a fan.
void Renderer::paintClosedPart(const ShapePart& part, float unit, Color tint) {
  const float width = part.outlineWidth * unit;
  if (part.filled && part.outlined)
    batch_.fillOutlined(scratch_.data(), scratch_.size(), part.triangles.data(), part.triangles.size(),
                        Tint(part.fill, tint), width, Tint(part.outline, tint));
  else if (part.filled)
    batch_.fill(scratch_.data(), scratch_.size(), part.triangles.data(), part.triangles.size(), Tint(part.fill, tint));
  else if (part.outlined)
    batch_.strokeInside(scratch_.data(), scratch_.size(), width, Tint(part.outline, tint));
}

void Renderer::drawLine(const std::string& s, Vec2 centre, float pixelHeight, float degrees, Color color,
                        FontFace face) {
  if (pixelHeight < kMinTextPixels || color.a <= 0) return;
  const TextCache::Line* line = text_.line(s, static_cast<int>(std::lround(pixelHeight)), face);
  if (!line) return;
  flush();  // what was gathered so far lies under the text
  if (!submit_) return;
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(line->texture, c.a);
  SDL_FRect dst{centre.x - line->width / 2.0f, centre.y - line->height / 2.0f, static_cast<float>(line->width),
                static_cast<float>(line->height)};
  if (degrees == 0) SDL_RenderCopyF(sdl_, line->texture, nullptr, &dst);
  else SDL_RenderCopyExF(sdl_, line->texture, nullptr, &dst, -degrees, nullptr, SDL_FLIP_NONE);
}

void Renderer::drawTextBlock(const std::string& s, Vec2 canvasCentre, float degrees, Vec2 box, float fontSize,
                             Color color, const std::string& align, FontFace face) {
  const float pixelSize = fontSize * view_.scale;
  if (s.empty() || pixelSize < kMinTextPixels || color.a <= 0) return;
  const int px = static_cast<int>(std::lround(pixelSize));
  const float boxWidth = std::abs(box.x) * view_.scale;
  const std::vector<std::string> lines = text_.wrap(s, px, boxWidth, face);
  const float lineHeight = static_cast<float>(text_.lineHeight(px, face));
  const Vec2 centre = view_.canvasToPixel(canvasCentre);
  for (size_t i = 0; i < lines.size(); ++i) {
    float x = 0;  // centred
    if (align == "left" || align == "right") {
      float w = static_cast<float>(text_.measure(lines[i], px, face));
      x = align == "left" ? (w - boxWidth) / 2 : (boxWidth - w) / 2;
    }
    float y = (static_cast<float>(i) - (static_cast<float>(lines.size()) - 1) / 2) * lineHeight;  // pixels, down
    // Offsets in the text's own frame, turned with it (pixels have y down).
    Vec2 off = Rotate({x, -y}, degrees);
    drawLine(lines[i], {centre.x + off.x, centre.y - off.y}, pixelSize, degrees, color, face);
  }
}

float Renderer::oneLineSize(const std::string& s, float fontSize, float boxWidth, FontFace face) {
  const int px = static_cast<int>(std::lround(fontSize * view_.scale));
  const float width = px > 0 ? static_cast<float>(text_.measure(s, px, face)) : 0;
  const float room = boxWidth * view_.scale;
  // A little under the exact fit: glyphs do not scale quite linearly with the size.
  return width > room ? fontSize * room / width * 0.95f : fontSize;
}

void Renderer::drawCanvasItem(const CanvasItem& item) {
  const Placement& at = item.at;
  switch (item.kind) {
    case CanvasItem::Kind::Image: {
      const auto& image = static_cast<const Image&>(*item.component);
      Color color = image.color;
      if (auto* b = item.object->component<Button>()) color = ButtonLook(color, b->pressed, b->interactable);
      const SpriteRef& shown = image.shownSprite();
      Vec2 size{image.size.x * at.scale.x, image.size.y * at.scale.y};
      if (shown) drawStretched(shown, at.position, size, at.rotation, color);
      else fillQuad(at.position, size, at.rotation, color);
      break;
    }
    case CanvasItem::Kind::Text: {
      const auto& t = static_cast<const Text&>(*item.component);
      Vec2 box{t.size.x * at.scale.x, t.size.y * at.scale.y};
      float size = t.fontSize * std::abs(at.scale.y);
      if (t.shrink) size = oneLineSize(t.text, size, std::abs(box.x), FontFaceNamed(t.font));
      drawTextBlock(t.text, at.position, at.rotation, box, size, t.color, t.align, FontFaceNamed(t.font));
      break;
    }
    case CanvasItem::Kind::Sprite: {
      const auto& r = static_cast<const SpriteRenderer&>(*item.component);
      Vec2 s{r.flipX ? -at.scale.x : at.scale.x, at.scale.y};
      drawShape(shapes_.get(r.sprite), Affine::Make(view_.canvasToPixel(at.position), view_.scale, at.rotation, s),
                r.color, at.rotation);
      break;
    }
  }
}

void Renderer::draw(const Engine& engine) {
  vertices_ = 0;
  content_ = &engine.content();
  clock_ += engine.time().unscaledDeltaTime;
  ++frame_;
  contentFolder_ = engine.content().folder();
  text_.setFontFile(FontFace::Display, contentFolder_ + "/" + kDisplayFontFile);
  Effects::Advance(engine.time().unscaledDeltaTime);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  view_ = View::Fit(w, h);
  output_ = {static_cast<float>(w), static_cast<float>(h)};
  Anchor::Screen = ScreenReach::Of(static_cast<float>(w), static_cast<float>(h), view_.scale, insets);
  const DrawList list = CollectDrawList(engine);

  if (submit_) clearTo(list.camera ? ToSdl(list.camera->background) : SDL_Color{0, 0, 0, 255});

  if (list.camera) {
    const LevelView level =
        LevelView::Of(view_, list.drawnCamera + Effects::CameraOffset(), list.drawnCameraSize, LevelLift(list));
    const bool effects = Effects::AnyOnObjects();
    for (const LevelItem& item : list.level) {
      const SpriteShape& shape = shapes_.get(item.renderer->sprite);
      Vec2 s{item.renderer->flipX ? -item.at.scale.x : item.at.scale.x, item.at.scale.y};
      Vec2 at = item.at.position;
      Color color = item.renderer->color;
      if (effects) applyEffects(item, shape, at, color);
      Affine m = Affine::Make(level.worldToPixel(at), level.pixelsPerUnit, item.at.rotation, s);
      if (shape.motion.any()) drawMoving(item, shape, m, color, level);
      else if (onScreen(shape, m)) drawShape(shape, m, color, item.at.rotation);
    }
    forgetUnseen();
    drawDefeats(level);
    drawRings(level);
    drawEffects(level);
  }
  for (const CanvasItem& item : list.canvas) drawCanvasItem(item);
  for (Overlay* o : overlays)
    if (o && o->overlayShowing()) o->drawOverlay(*this);
  flush();
  text_.endFrame();
  svg_.endFrame();
}

// The whole output is cleared to the camera's background: the level and the
// interface reach into whatever the screen has beyond the canvas's 9:16.
void Renderer::clearTo(SDL_Color background) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, background.r, background.g, background.b, 255);
  SDL_RenderClear(sdl_);
}

// A hit object flashes white and shakes sideways; where it was drawn places its label and trail.
void Renderer::applyEffects(const LevelItem& item, const SpriteShape& shape, Vec2& at, Color& color) {
  const ObjectId id = item.renderer->object().id();
  at.x += Effects::ShakeOf(id);
  if (float f = Effects::FlashOf(id); f > 0)
    color = {color.r + (1 - color.r) * f, color.g + (1 - color.g) * f, color.b + (1 - color.b) * f, color.a};
  // Records the position without the shake, and the shape's top with it.
  Effects::Seen(id, item.at.position, {at.x, at.y + shape.radius * std::abs(item.at.scale.y)});
}

void Renderer::drawEffects(const LevelView& level) {
  for (const auto& points : Effects::Trails()) {
    const float n = static_cast<float>(points.size());
    for (size_t i = 1; i < points.size(); ++i) {
      const float age = static_cast<float>(i) / n;  // 0 oldest .. 1 newest
      batch_.line(level.worldToPixel(points[i - 1]), level.worldToPixel(points[i]),
                  (0.04f + 0.08f * age) * level.pixelsPerUnit, {1, 1, 1, 0.45f * age});
    }
  }
  for (const Effects::Text& t : Effects::Texts()) {
    const Vec2 pixel = level.worldToPixel({t.at.x, t.at.y + t.rise + 0.35f});
    const float px = 34 * view_.scale;
    drawLine(t.text, {pixel.x + 2, pixel.y + 2}, px, 0, {0, 0, 0, 0.6f * t.alpha}, FontFace::Display);
    drawLine(t.text, pixel, px, 0, {1, 1, 1, t.alpha}, FontFace::Display);
  }
}

// A part of a sprite that lies wholly beyond the window's edges: its triangles would
// never show, and the software renderer's memory grows with every triangle sent.
// The fringe reaches at most two pixels past a sharp corner's outline.
bool Renderer::offOutput(const std::vector<Vec2>& pixels) const {
  constexpr float kReach = 3;
  if (pixels.empty()) return true;
  float left = pixels[0].x, right = left, top = pixels[0].y, bottom = top;
  for (const Vec2& p : pixels)
    left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  return right < -kReach || left > output_.x + kReach || bottom < -kReach || top > output_.y + kReach;
}

// Whatever lies wholly outside the viewport is skipped.
bool Renderer::onScreen(const SpriteShape& shape, const Affine& m) const {
  const float reach = shape.radius * m.maxStretch() + 2;
  // The level reaches to the window's edges, beyond the canvas's view.
  return !(m.tx + reach < 0 || m.tx - reach > output_.x || m.ty + reach < 0 || m.ty - reach > output_.y);
}

void Renderer::fillQuad(Vec2 centre, Vec2 size, float degrees, Color color) {
  Affine m = Affine::Make(view_.canvasToPixel(centre), view_.scale, degrees, size);
  const Vec2 quad[4] = {m({-0.5f, -0.5f}), m({0.5f, -0.5f}), m({0.5f, 0.5f}), m({-0.5f, 0.5f})};
  batch_.fill(quad, 4, nullptr, 0, color);
}

void Renderer::drawStretched(const SpriteRef& sprite, Vec2 centre, Vec2 size, float degrees, Color color) {
  const SpriteShape& shape = shapes_.get(sprite);
  // A shape with no width or height gets scale 0 instead of a division by zero. Stretching a 2 by
  // 1 shape to 4 by 4 gives (2, 4).
  Vec2 stretch{shape.size.x > 0 ? size.x / shape.size.x : 0, shape.size.y > 0 ? size.y / shape.size.y : 0};
  drawShape(shape, Affine::Make(view_.canvasToPixel(centre), view_.scale, degrees, stretch), color, degrees);
}

void Renderer::fillRect(Vec2 centre, Vec2 size, Color color) { fillQuad(centre, size, 0, color); }

void Renderer::sprite(const SpriteRef& sprite, Vec2 centre, Vec2 size, Color color) {
  drawStretched(sprite, centre, size, 0, color);
}

void Renderer::text(const std::string& s, Vec2 centre, Vec2 box, float fontSize, Color color,
                    const std::string& align, FontFace face) {
  drawTextBlock(s, centre, 0, box, fontSize, color, align, face);
}

}  // namespace engine
