/*
 * Collects coloured triangles for filled shapes, outlines and lines, and hands them to SDL in one
 * call. Soft edges come from geometry: a strip one pixel wide fades from the solid colour to zero
 * alpha. cornerOffsets must run first for the same points, because the fill and stroke helpers
 * read the offsets it leaves in offsets_. Vertices and indices pile up over many shapes until
 * submit draws and clears them.
 */
#include "platform/window/Batch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kFringe = 1.0f;     // pixels of the fading edge
constexpr float kMaxMiter = 4.0f;   // a sharp corner's offset is cut here
}  // namespace

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int Batch::vertex(Vec2 p, SDL_Color c) {
  vertices_.push_back({{p.x, p.y}, c, {0, 0}});
  return static_cast<int>(vertices_.size() - 1);
}

// Finds for each corner the outward shift that moves both its edges by one unit. The sign of the
// area tells the winding, so points may come in either order. Callers make sure that n is not 0,
// since n - 1 would wrap.
void Batch::cornerOffsets(const Vec2* p, size_t n) {
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    area += u.x * v.y - v.x * u.y;
  }
  const float side = area >= 0 ? 1.0f : -1.0f;  // the right-hand normal points out of a positive-area polygon
  offsets_.resize(n);
  auto normal = [&](size_t i) {
    Vec2 d = (p[(i + 1) % n] - p[i]).normalized();
    return Vec2{d.y, -d.x} * side;
  };
  Vec2 prev = normal(n - 1);
  for (size_t i = 0; i < n; ++i) {
    Vec2 next = normal(i);
    Vec2 m = (prev + next) * 0.5f;
    float len2 = m.lengthSquared();
    // For a right angle with normals (1, 0) and (0, 1), m is (0.5, 0.5) and len2 is 0.5, giving
    // (1, 1). The capped factor keeps an offset from growing longer than 2. Where the outline
    // turns straight back, the normals cancel out and the next one is used.
    m = len2 > 1e-6f ? m * std::min(1.0f / len2, kMaxMiter) : next;
    offsets_[i] = m;
    prev = next;
  }
}

// Joins two closed rings of n vertices, starting at a and b, with two triangles per edge; the
// modulo links the last corner to the first.
void Batch::strip(int a, int b, size_t n) {
  const size_t start = indices_.size();
  indices_.resize(start + 6 * n);
  int* out = indices_.data() + start;
  for (size_t i = 0; i < n; ++i, out += 6) {
    int j = static_cast<int>((i + 1) % n), k = static_cast<int>(i);
    out[0] = a + k, out[1] = a + j, out[2] = b + j, out[3] = a + k, out[4] = b + j, out[5] = b + k;
  }
}

void Batch::fill(const Vec2* p, size_t n, const uint16_t* tris, size_t indexCount, Color color, bool edgeCovered) {
  if (n < 3 || color.a <= 0) return;
  cornerOffsets(p, n);
  fillAlongOffsets(p, n, tris, indexCount, color, edgeCovered);
}

void Batch::fillOutlined(const Vec2* p, size_t n, const uint16_t* tris, size_t indexCount, Color color, float width,
                         Color outline) {
  if (n < 3) return;
  cornerOffsets(p, n);
  if (color.a > 0) fillAlongOffsets(p, n, tris, indexCount, color, CoversEdge(width, outline));
  if (width > 0 && outline.a > 0) strokeAlongOffsets(p, n, width, outline);
}

void Batch::fillAlongOffsets(const Vec2* p, size_t n, const uint16_t* tris, size_t indexCount, Color color,
                             bool edgeCovered) {
  SDL_Color solid = ToSdl(color), clear = solid;
  // Only the alpha drops, so the fringe keeps the shape's colour while it fades.
  clear.a = 0;
  const int inner = static_cast<int>(vertices_.size());
  // Solid to half a pixel inside and clear half a pixel outside, so the true edge lies in the
  // middle of the fade.
  for (size_t i = 0; i < n; ++i) vertex(p[i] - offsets_[i] * (kFringe / 2), solid);
  if (indexCount > 0) {
    for (size_t i = 0; i < indexCount; ++i) indices_.push_back(inner + tris[i]);
  } else {
    // Without triangles the points are joined as a fan from the first, which suits convex shapes:
    // four points give 0, 1, 2 and 0, 2, 3.
    for (size_t i = 1; i + 1 < n; ++i)
      indices_.insert(indices_.end(), {inner, inner + static_cast<int>(i), inner + static_cast<int>(i + 1)});
  }
  if (edgeCovered) return;
  const int outer = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) vertex(p[i] + offsets_[i] * (kFringe / 2), clear);
  strip(inner, outer, n);
}

// The band is solid from half a fringe inside the edge, where the fill's own
// solid part ends, and fades outwards exactly as the fill's fringe would.
bool Batch::CoversEdge(float width, Color color) { return width >= kFringe && ToSdl(color).a == 255; }

void Batch::strokeInside(const Vec2* p, size_t n, float width, Color color) {
  if (n < 2 || width <= 0 || color.a <= 0) return;
  cornerOffsets(p, n);
  strokeAlongOffsets(p, n, width, color);
}

void Batch::strokeAlongOffsets(const Vec2* p, size_t n, float width, Color color) {
  // A width of 0.25 is drawn one pixel wide at a quarter of the alpha.
  if (width < kFringe) color.a *= width / kFringe, width = kFringe;  // a hairline stays visible, only fainter
  SDL_Color solid = ToSdl(color), clear = solid;
  clear.a = 0;
  // Depths run inwards from the edge, negative ones outside it: width 3 gives -0.5, 0.5, 2.5 and
  // 3.5, with the outermost and innermost rings clear.
  const float depth[4] = {-kFringe / 2, kFringe / 2, width - kFringe / 2, width + kFringe / 2};
  int ring[4];
  for (int r = 0; r < 4; ++r) {
    ring[r] = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < n; ++i) vertex(p[i] - offsets_[i] * depth[r], r == 0 || r == 3 ? clear : solid);
  }
  strip(ring[0], ring[1], n);
  // At exactly one pixel the two solid rings coincide, so there is no band between them.
  if (width > kFringe) strip(ring[1], ring[2], n);
  strip(ring[2], ring[3], n);
}

void Batch::line(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = (b - a).normalized();
  if (d.lengthSquared() == 0 || width <= 0) return;
  if (width < kFringe) color.a *= width / kFringe, width = kFringe;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 4 it is (0, 2),
  // and the quad spans y from -2 to 2.
  Vec2 n{-d.y * width / 2, d.x * width / 2};
  const Vec2 quad[4] = {a - n, b - n, b + n, a + n};
  fill(quad, 4, nullptr, 0, color);
}

// Each batch goes to the driver at once: SDL would otherwise hold every
// vertex of the frame (indices spelled out) in its queue until the present,
// about half a megabyte of the menu's peak.
void Batch::submit(SDL_Renderer* renderer) {
  if (renderer && !indices_.empty()) {
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    SDL_RenderFlush(renderer);
  }
  // Both are emptied together, even without a renderer, because the indices count from the start
  // of vertices_.
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
