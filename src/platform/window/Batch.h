// Triangles for one SDL_RenderGeometry call: filled polygons, bands inside an
// outline and thick lines, in pixels, each with a one-pixel fringe that fades
// to transparent, so edges look smooth at any size. Shapes keep their exact
// size: the fringe straddles the edge.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/Math.h"
#include "platform/drawing/SpriteRenderer.h"

namespace engine {

class Batch {
 public:
  // A simple polygon in pixels; `triangles` holds index triples into it, or
  // is empty for a convex polygon (drawn as a fan). `edgeCovered`: an outline
  // that covers the edge comes next, so the fill needs no fringe of its own.
  void fill(const Vec2* points, size_t n, const uint16_t* triangles, size_t indexCount, Color color,
            bool edgeCovered = false);
  // A band `width` pixels wide just inside a closed outline.
  void strokeInside(const Vec2* points, size_t n, float width, Color color);
  // fill, then strokeInside over it, the corners worked out once for both.
  void fillOutlined(const Vec2* points, size_t n, const uint16_t* triangles, size_t indexCount, Color color,
                    float width, Color outline);
  // Whether such a band hides the edge of the fill beneath it, fringe and all.
  static bool CoversEdge(float width, Color color);
  // A straight band from a to b, `width` pixels wide, square ends.
  void line(Vec2 a, Vec2 b, float width, Color color);

  bool empty() const { return indices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  // Draws everything gathered (when `renderer` is set) and starts over.
  void submit(SDL_Renderer* renderer);

 private:
  // Per point: the outward unit-offset of the corner (mitred, clamped).
  void cornerOffsets(const Vec2* points, size_t n);
  // fill and strokeInside once cornerOffsets has been worked out for the points.
  void fillAlongOffsets(const Vec2* points, size_t n, const uint16_t* triangles, size_t indexCount, Color color,
                        bool edgeCovered);
  void strokeAlongOffsets(const Vec2* points, size_t n, float width, Color color);
  int vertex(Vec2 p, SDL_Color c);
  void strip(int a, int b, size_t n);  // quads between two rings of n vertices

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> offsets_;
};

SDL_Color ToSdl(Color c);

}  // namespace engine
