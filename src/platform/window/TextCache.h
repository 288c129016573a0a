// Text for the window through SDL2_ttf, in the faces of ui/Fonts.h: one font
// per face whose pixel size is set as each line needs it (a font per size
// cost over a megabyte), and one white texture per line of text, face and
// size, tinted when drawn. Widths are remembered too, so wrapping a label each
// frame touches no font. Lines and widths not used for a few seconds are let
// go, so changing labels (counters) do not pile up. Measuring needs no
// renderer: the content check measures with none.
#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/ui/Fonts.h"

namespace engine {

inline constexpr const char* kDefaultFontPath = kSansFontPath;

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };

  // `fontPath` is the sans; the display face is given by setFontFile.
  TextCache(SDL_Renderer* renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The file a face is read from; a face without one is drawn in the sans.
  void setFontFile(FontFace face, const std::string& path);

  // One line at a pixel size; nullptr when there is no font, nothing to draw or no renderer.
  const Line* line(const std::string& text, int pixelSize, FontFace face = FontFace::Sans);
  // Width in pixels of one line; 0 without a font.
  int measure(const std::string& text, int pixelSize, FontFace face = FontFace::Sans);
  // Splits at "\n" and wraps at spaces so that no line is wider than maxWidth
  // (a single word wider than that stays whole).
  std::vector<std::string> wrap(const std::string& text, int pixelSize, float maxWidth,
                                FontFace face = FontFace::Sans);
  int lineHeight(int pixelSize, FontFace face = FontFace::Sans);
  // Once per frame: frees lines not drawn for a while.
  void endFrame();
  size_t size() const { return lines_.size(); }

 private:
  struct Face {
    std::string path;
    TTF_Font* font = nullptr;
    int size = 0;
    bool missing = false;
  };
  using Key = std::tuple<std::string, int, int>;  // text, pixel size, face

  // The font of `face` at `pixelSize` (the sans when the face has none); nullptr without one.
  TTF_Font* font(FontFace face, int pixelSize);
  static Key KeyOf(const std::string& text, int pixelSize, FontFace face) {
    return {text, pixelSize, static_cast<int>(face)};
  }

  struct Width {
    int pixels = 0;
    uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  std::array<Face, kFontFaces> faces_;
  bool ttfStarted_ = false;
  uint64_t frame_ = 0;
  std::map<std::pair<int, int>, int> lineHeights_;  // (pixel size, face)
  std::map<Key, Width> widths_;
  std::map<Key, Line> lines_;
};

}  // namespace engine
