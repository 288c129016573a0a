// An SDL software renderer drawing into a memory surface: real drawing, no
// display needed.
#pragma once

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/drawing/SpriteRenderer.h"

// Owns both the surface and the renderer drawing into it. It can't be copied, because two owners
// would free the same pair twice.
struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  SoftwareTarget(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a surface the renderer stays null, so a test can check the renderer alone.
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    // The renderer goes first because it draws into the surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  engine::Color at(int x, int y) const {
    // Rows are pitch bytes apart and a pixel takes 4 bytes, so with a pitch of 256 the pixel (2,
    // 1) starts at byte 264. The point must lie inside the surface.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

inline engine::Color Hex(const std::string& s) {
  engine::Color c;
  engine::ParseColor(s, c);
  return c;
}

// Blend of `top` with alpha over an opaque `under`.
inline engine::Color Over(engine::Color top, engine::Color under) {
  auto mix = [&](float t, float u) { return t * top.a + u * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

// Compares red, green and blue, each within 3 of 255 levels by default. Alpha is left out.
inline ::testing::AssertionResult Near(engine::Color got, engine::Color want, float tolerance = 3 / 255.0f) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return ::testing::AssertionFailure() << "got (" << byte(got.r) << ", " << byte(got.g) << ", " << byte(got.b)
                                       << "), want (" << byte(want.r) << ", " << byte(want.g) << ", "
                                       << byte(want.b) << ")";
}
