#include "platform/TextEntry.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

// Printable ASCII only: the characters every font of the game draws (the
// browser's fonts are cut down to the game's own characters, see
// scripts/web-pack.py), so a typed text never shows as missing glyphs.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
  return out;
}

// `text` with the printable characters of `added` after it, as many as fit
// in `maxBytes` (each is one byte).
std::string Fit(std::string text, const std::string& added, size_t maxBytes) {
  if (text.size() < maxBytes) text.append(Printable(added), 0, maxBytes - text.size());
  return text;
}

}  // namespace

void TextEntry::Begin(std::string text, size_t maxBytes, Changed changed, Changed ended) {
  End();
  active_ = true;
  text_ = std::move(text);
  maxBytes_ = maxBytes;
  changed_ = std::move(changed);
  ended_ = std::move(ended);
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.askText) Module.askText(UTF8ToString($0), $1); }, text_.c_str(), static_cast<int>(maxBytes));
#endif
}

void TextEntry::changedTo(std::string text) {
  if (!active_ || text == text_) return;
  text_ = std::move(text);
  if (changed_) changed_(text_);
}

void TextEntry::Type(const std::string& typed) { changedTo(Fit(text_, typed, maxBytes_)); }

void TextEntry::Backspace() {
  std::string text = text_;
  while (!text.empty() && Continues(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (!text.empty()) text.pop_back();
  changedTo(std::move(text));
}

void TextEntry::Replace(const std::string& text) { changedTo(Fit("", text, maxBytes_)); }

void TextEntry::End() {
  if (!active_) return;
  active_ = false;
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.endText) Module.endText(); });
#endif
  Changed ended = std::move(ended_);
  changed_ = nullptr, ended_ = nullptr;
  if (ended) ended(text_);
}

}  // namespace engine

// The page's input: its value as it changes, then its end (Enter, OK, or the
// input left).
extern "C" {
#ifdef __EMSCRIPTEN__
EMSCRIPTEN_KEEPALIVE
#endif
void trickshot_text(const char* text, int ended) {
  if (!engine::TextEntry::Active()) return;
  engine::TextEntry::Replace(text ? text : "");
  if (ended) engine::TextEntry::End();
}
}
