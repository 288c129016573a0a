/*
 * Draws SVG files into RGBA surfaces at a requested size. File text comes through a cache keyed by
 * path, which also keeps the reason a file was refused, and drawing works from that text alone.
 * Checking a file is a trial drawing at 64 x 64 followed by a search for a visible pixel.
 */
#include "platform/drawing/SvgRaster.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <SDL_image.h>

namespace engine::svg {

namespace {

struct FileText {
  bool read = false;
  std::string text, error;
};

// The text of each file asked for, read once: rasters at new sizes touch no disk.
const FileText& Read(const std::string& path) {
  static std::map<std::string, FileText> files;
  FileText& f = files[path];
  if (f.read) return f;
  // Set before the file is opened, so a failure is remembered too: a file missing at the first
  // request stays an error even if it appears later.
  f.read = true;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    f.error = "cannot be read";
    return f;
  }
  std::ostringstream s;
  s << in.rdbuf();
  f.text = s.str();
  if (f.text.size() > kMaxFileBytes) {
    f.error = "is " + std::to_string(f.text.size() / 1024) + " KB, more than the " +
              std::to_string(kMaxFileBytes / 1024) + " KB an SVG of the game may have";
    f.text.clear();
  } else if (f.text.find("<svg") == std::string::npos) {
    f.error = "is not an SVG file (no <svg> element)";
    f.text.clear();
  }
  return f;
}

}  // namespace

std::string PathProblem(const std::string& file) {
  if (file.empty()) return "an SVG file name must not be empty";
  // At least one character must stand before the extension; the length test also keeps size() - 4
  // from wrapping below zero.
  if (file.size() < 5 || file.compare(file.size() - 4, 4, ".svg") != 0)
    return "\"" + file + "\" must name a .svg file";
  if (file.front() == '/' || file.find('\\') != std::string::npos || file.find("..") != std::string::npos)
    return "\"" + file + "\" must be a path inside the content folder (no leading /, no .., no \\)";
  return "";
}

int RasterSide(float pixels) {
  // The negated comparison also catches NaN, before log2 and the casts to int.
  if (!(pixels > 4)) return 4;
  if (pixels >= kMaxSide) return kMaxSide;
  // Steps of a quarter of the octave the size lies in: 64, 80, 96, 112, 128, 160, ...
  const int octave = 1 << static_cast<int>(std::floor(std::log2(pixels)));
  // A size of 100 lies in octave 64, so the step is 16: 100 / 16 = 6.25 rounds up to 7, and the
  // side is 112.
  const int step = std::max(1, octave / 4);
  const int side = static_cast<int>(std::ceil(pixels / static_cast<float>(step))) * step;
  return std::min(side, kMaxSide);
}

SDL_Surface* Rasterise(const std::string& path, int width, int height, std::string& error) {
  const FileText& f = Read(path);
  if (!f.error.empty()) {
    error = f.error;
    return nullptr;
  }
  // SDL reads this memory in place without copying it; the cached text outlives the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(f.text.data(), static_cast<int>(f.text.size()));
  SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide))
                          : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!drawn) {
    error = std::string("cannot be drawn (") + IMG_GetError() + "); it needs a width and height or a viewBox";
    return nullptr;
  }
  // One pixel layout for every raster, whatever the loader chose.
  if (drawn->format->format != SDL_PIXELFORMAT_RGBA32) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // Conversion made a new surface, so the first is freed whether or not it succeeded.
    SDL_FreeSurface(drawn);
    drawn = converted;
    if (!drawn) error = std::string("cannot be converted (") + SDL_GetError() + ")";
  }
  return drawn;
}

std::string Check(const std::string& path) {
  std::string error;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(Rasterise(path, 64, 64, error), SDL_FreeSurface);
  if (!s) return error;
  bool paints = false;
  if (SDL_LockSurface(s.get()) == 0) {
    for (int y = 0; y < s->h && !paints; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      // Alpha is the fourth byte because RGBA32 names the byte order in memory, whatever the
      // endianness.
      for (int x = 0; x < s->w && !paints; ++x) paints = row[4 * x + 3] != 0;
    }
    SDL_UnlockSurface(s.get());
  }
  return paints ? "" : "draws nothing (every pixel is transparent)";
}

}  // namespace engine::svg
