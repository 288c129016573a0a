// Text the player types into a field of the interface, one field at a time.
// In a window the keys type it (SDL's text input, Backspace; Return, Escape
// or a press elsewhere ends it); in the browser the page shows an input of its
// own, so that a phone brings up its keyboard, and sends its whole value as it
// changes (web/pre.js, Module.askText). While it is on, keys type and work no
// buttons.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class TextEntry {
 public:
  using Changed = std::function<void(const std::string& text)>;

  // Starts typing into a field that holds `text`, at most `maxBytes`
  // characters of printable ASCII (what the game's fonts draw; anything else
  // typed is dropped), typed on after the text (on the web too):
  // `changed` hears each change, `ended` the text once typing ends.
  // A field that was being typed into ends first.
  static void Begin(std::string text, size_t maxBytes, Changed changed, Changed ended);
  static bool Active() { return active_; }
  static const std::string& Text() { return text_; }

  // Characters typed (UTF-8), the printable ASCII of them appended as far as they fit.
  static void Type(const std::string& typed);
  // The last character goes.
  static void Backspace();
  // The whole text, as the page's input holds it.
  static void Replace(const std::string& text);
  static void End();

 private:
  static void changedTo(std::string text);

  static inline bool active_ = false;
  static inline std::string text_;
  static inline size_t maxBytes_ = 0;
  static inline Changed changed_, ended_;
};

}  // namespace engine
