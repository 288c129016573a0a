// SVG art from the content folder, rasterised by SDL2_image's SVG loader into
// plain surfaces: no renderer, so `--check` reads a file exactly as the window
// does, headless. Each file is read from disk once and kept as text.
#pragma once

#include <string>

#include <SDL.h>

namespace engine {

namespace svg {

inline constexpr size_t kMaxFileBytes = 256 * 1024;  // the art is meant to stay small
inline constexpr int kMaxSide = 2048;                // pixels; larger requests are drawn stretched

// Whether `file` may name an SVG in content: relative, ".svg", no "..", no backslash. Empty when fine.
std::string PathProblem(const std::string& file);

// The pixel side a raster is made at for a sprite drawn `pixels` wide: rounded
// up to a step of a quarter octave (at most 19 % larger), so a zooming camera
// makes a few rasters per sprite, not one per frame. At least 4, at most kMaxSide.
int RasterSide(float pixels);

// The file at `path` fitted into width x height pixels, its aspect kept (the
// surface may be smaller on one side). RGBA, alpha not premultiplied; the
// caller frees it. nullptr with `error` set when the file cannot be read or drawn.
SDL_Surface* Rasterise(const std::string& path, int width, int height, std::string& error);

// What is wrong with the file for the game, read as the window reads it
// (missing, too large, not SVG, no size, drawing nothing); empty when sound.
std::string Check(const std::string& path);

}  // namespace svg

}  // namespace engine
