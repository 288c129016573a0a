/*
 * Measures, wraps and renders text with SDL_ttf, caching results by text, pixel size and face.
 * Wrapping relies on measuring, and both measuring and rendering get their font from one lookup
 * that opens files on first use and falls back to the sans face. Widths are kept apart from
 * rendered lines, so laying text out creates no textures. Both are stamped with the frame of their
 * last use, and the call that ends a frame drops the stale ones.
 */
#include "platform/window/TextCache.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr uint64_t kKeepFrames = 300;  // about five seconds at 60 frames a second
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer) {
  faces_[static_cast<size_t>(FontFace::Sans)].path = std::move(fontPath);
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Write(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
    // With every face missing, font() returns null, so measure() gives 0 and line() gives null
    // without calling a library that did not start.
    for (Face& f : faces_) f.missing = true;
    return;
  }
  ttfStarted_ = true;
}

TextCache::~TextCache() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfStarted_) TTF_Quit();  // reference counted by SDL_ttf
}

void TextCache::setFontFile(FontFace face, const std::string& path) {
  Face& f = faces_[static_cast<size_t>(face)];
  // Setting the same path again keeps the open font and everything cached from it.
  if (f.path == path) return;
  if (f.font) TTF_CloseFont(f.font);
  f = Face{path, nullptr, 0, !ttfStarted_};
  // What was measured or drawn in the old file goes.
  std::erase_if(lineHeights_, [&](const auto& e) { return e.first.second == static_cast<int>(face); });
  std::erase_if(widths_, [&](const auto& e) { return std::get<2>(e.first) == static_cast<int>(face); });
  // The entries do not free their textures themselves, so the predicate destroys each one as it
  // goes. Pointers that line() returned for this face are dead afterwards.
  std::erase_if(lines_, [&](const auto& e) {
    if (std::get<2>(e.first) != static_cast<int>(face)) return false;
    SDL_DestroyTexture(e.second.texture);
    return true;
  });
}

// Each face holds one open font that is resized on demand, so the returned pointer has the
// requested size only until the next call for that face with another size.
TTF_Font* TextCache::font(FontFace face, int pixelSize) {
  Face* f = &faces_[static_cast<size_t>(face)];
  if (face != FontFace::Sans && (f->path.empty() || f->missing)) f = &faces_[static_cast<size_t>(FontFace::Sans)];
  if (f->missing || f->path.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (!f->font) {
    f->font = TTF_OpenFont(f->path.c_str(), pixelSize);
    if (!f->font) {
      Log::Write("text: font " + f->path + " cannot be opened (" + TTF_GetError() + ")" +
                 (face == FontFace::Sans ? "; labels are not drawn" : "; its texts are drawn in the sans"));
      f->missing = true;
      // The retry ends after one step, because a sans that fails to open returns null.
      return face == FontFace::Sans ? nullptr : font(FontFace::Sans, pixelSize);
    }
    f->size = pixelSize;
  }
  if (pixelSize != f->size) {
    if (TTF_SetFontSize(f->font, pixelSize) != 0) {
      Log::Write(std::string("text: the font cannot be set to ") + std::to_string(pixelSize) + " pixels (" +
                 TTF_GetError() + ")");
      return nullptr;
    }
    f->size = pixelSize;
  }
  return f->font;
}

int TextCache::lineHeight(int pixelSize, FontFace face) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_pair(pixelSize, static_cast<int>(face));
  if (auto it = lineHeights_.find(key); it != lineHeights_.end()) return it->second;
  TTF_Font* f = font(face, pixelSize);
  // Without a font the pixel size stands in, so layout still gets a usable height; it is not
  // cached.
  if (!f) return pixelSize;
  return lineHeights_[key] = TTF_FontLineSkip(f);
}

int TextCache::measure(const std::string& text, int pixelSize, FontFace face) {
  if (text.empty()) return 0;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Key key = KeyOf(text, pixelSize, face);
  if (auto it = widths_.find(key); it != widths_.end()) {
    it->second.lastUsed = frame_;
    return it->second.pixels;
  }
  TTF_Font* f = font(face, pixelSize);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  widths_.emplace(std::move(key), Width{w, frame_});
  return w;
}

// Breaks greedily at spaces and keeps newlines. If "aa bb" measures 40 and "aa bb cc" 62, a limit
// of 50 gives "aa bb" and "cc". A single word wider than the limit stays whole on its own line.
// Empty text gives one empty line, and a trailing newline adds another.
std::vector<std::string> TextCache::wrap(const std::string& text, int pixelSize, float maxWidth, FontFace face) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string current;
    size_t i = 0;
    while (i <= para.size()) {
      size_t sp = para.find(' ', i);
      std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
      std::string trial = current.empty() ? word : current + " " + word;
      if (!current.empty() && measure(trial, pixelSize, face) > maxWidth) {
        out.push_back(current);
        current = word;
      } else {
        current = trial;
      }
      if (sp == std::string::npos) break;
      i = sp + 1;
    }
    out.push_back(current);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

const TextCache::Line* TextCache::line(const std::string& text, int pixelSize, FontFace face) {
  // Without a renderer no line can be made, but measuring and wrapping still work.
  if (text.empty() || !renderer_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Key key = KeyOf(text, pixelSize, face);
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(face, pixelSize);
  if (!f) return nullptr;
  // Rendered in white so that one texture can serve every colour through tinting.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  Line l;
  l.texture = SDL_CreateTextureFromSurface(renderer_, s);
  l.width = s->w;
  l.height = s->h;
  l.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (!l.texture) return nullptr;
  SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
  return &lines_.emplace(key, l).first->second;
}

void TextCache::endFrame() {
  ++frame_;
  // An entry last used in frame 10 survives until the counter reaches 311, where 301 exceeds the
  // limit of 300. Callers must not hold a line's pointer across frames without asking for it
  // again.
  auto stale = [this](uint64_t lastUsed) { return frame_ - lastUsed > kKeepFrames; };
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (stale(it->second.lastUsed)) {
      SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(widths_, [&](const auto& entry) { return stale(entry.second.lastUsed); });
}

}  // namespace engine
