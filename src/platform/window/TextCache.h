// Text for the window: DejaVu Sans through SDL2_ttf, one font whose pixel
// size is set as each line needs it (a font per size cost over a megabyte),
// and one white texture per line of text and size, tinted when drawn. Widths
// are remembered too, so wrapping a label each frame touches no font. Lines
// and widths not used for a few seconds are let go, so changing labels
// (counters) do not pile up.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // One line at a pixel size; nullptr when there is no font or nothing to draw.
  const Line* line(const std::string& text, int pixelSize);
  // Width in pixels of one line; 0 without a font.
  int measure(const std::string& text, int pixelSize);
  // Splits at "\n" and wraps at spaces so that no line is wider than maxWidth
  // (a single word wider than that stays whole).
  std::vector<std::string> wrap(const std::string& text, int pixelSize, float maxWidth);
  int lineHeight(int pixelSize);
  // Once per frame: frees lines not drawn for a while.
  void endFrame();
  size_t size() const { return lines_.size(); }

 private:
  // The font at `pixelSize`; nullptr without one.
  TTF_Font* font(int pixelSize);

  struct Width {
    int pixels = 0;
    uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool fontMissing_ = false;
  bool ttfStarted_ = false;
  uint64_t frame_ = 0;
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  std::map<int, int> lineHeights_;
  std::map<std::pair<std::string, int>, Width> widths_;
  std::map<std::pair<std::string, int>, Line> lines_;
};

}  // namespace engine
