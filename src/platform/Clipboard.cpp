/*
 * Reads and writes the system clipboard while SDL video is initialised, otherwise a string kept in
 * the process.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace engine {

namespace {
std::string& Kept() {
  static std::string text;
  return text;
}
bool HasWindowClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

std::string ClipboardText() {
  if (!HasWindowClipboard()) return Kept();
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated this text, so it is copied out before being freed.
  SDL_free(text);
  return out;
}

void SetClipboardText(const std::string& text) {
  Kept() = text;
  if (HasWindowClipboard()) SDL_SetClipboardText(text.c_str());
}

}  // namespace engine
