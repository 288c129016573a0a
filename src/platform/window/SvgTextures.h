// Textures of the content's SVG art for the window: each file rasterised once
// per size it is drawn at (rounded to steps, see svg::RasterSide) on first
// use, then drawn stretched from the texture, tinted like any sprite. A raster
// holds at most kMaxRasterPixels (a picture drawn larger is stretched from a
// smaller one); past the budget, the rasters drawn longest ago are let go.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL.h>

namespace engine {

class SvgTextures {
 public:
  static constexpr size_t kBudgetBytes = 3 * 1024 * 1024;
  static constexpr float kMaxRasterPixels = 256 * 1024;

  explicit SvgTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SvgTextures();
  SvgTextures(const SvgTextures&) = delete;
  SvgTextures& operator=(const SvgTextures&) = delete;

  // The texture of `path` for drawing `pixelWidth` x `pixelHeight`; nullptr
  // when the file cannot be drawn (logged once per file).
  SDL_Texture* get(const std::string& path, float pixelWidth, float pixelHeight);
  // Once per frame.
  void endFrame() { ++frame_; }
  size_t bytes() const { return bytes_; }
  size_t size() const { return rasters_.size(); }

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
  };
  void makeRoom(size_t bytes);

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  size_t bytes_ = 0;
  std::map<std::tuple<std::string, int, int>, Raster> rasters_;
  std::set<std::string> broken_;  // files that failed, so they are not tried every frame
};

}  // namespace engine
