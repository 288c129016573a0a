/*
 * Turns SVG files into SDL textures on demand and keeps them for later frames. A request is capped
 * in area, rounded to a key of path and sides, then answered from the cache or by rasterising.
 * Both ways stamp the raster with the current frame number, which eviction reads to choose what
 * goes.
 */
#include "platform/window/SvgTextures.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/drawing/SvgRaster.h"

namespace engine {

SvgTextures::~SvgTextures() {
  for (auto& [key, raster] : rasters_) SDL_DestroyTexture(raster.texture);
}

SDL_Texture* SvgTextures::get(const std::string& path, float pixelWidth, float pixelHeight) {
  if (broken_.count(path)) return nullptr;
  // Both sides shrink by one factor, so the proportions stay: 1024 x 512 is twice the cap of
  // 262144, is scaled by 0.707 and becomes about 724 x 362.
  if (const float area = pixelWidth * pixelHeight; area > kMaxRasterPixels) {
    const float shrink = std::sqrt(kMaxRasterPixels / area);
    pixelWidth *= shrink, pixelHeight *= shrink;
  }
  const auto key = std::make_tuple(path, svg::RasterSide(pixelWidth), svg::RasterSide(pixelHeight));
  if (auto it = rasters_.find(key); it != rasters_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  std::string error;
  SDL_Surface* surface = svg::Rasterise(path, std::get<1>(key), std::get<2>(key), error);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface && !texture) error = std::string("no texture (") + SDL_GetError() + ")";
  if (!texture) {
    Log::Write("svg: " + path + " " + error + "; it is not drawn");
    broken_.insert(path);
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  makeRoom(bytes);
  rasters_[key] = {texture, bytes, frame_};
  bytes_ += bytes;
  return texture;
}

// Lets go of the rasters used longest ago, never one drawn in this frame.
void SvgTextures::makeRoom(size_t bytes) {
  while (bytes_ + bytes > kBudgetBytes) {
    auto oldest = rasters_.end();
    for (auto it = rasters_.begin(); it != rasters_.end(); ++it)
      if (it->second.lastUsed < frame_ && (oldest == rasters_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    // What is left was used in this frame and may still be waiting to be drawn, so the budget is
    // overrun instead.
    if (oldest == rasters_.end()) return;
    SDL_DestroyTexture(oldest->second.texture);
    bytes_ -= oldest->second.bytes;
    rasters_.erase(oldest);
  }
}

}  // namespace engine
