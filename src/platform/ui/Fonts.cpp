#include "platform/ui/Fonts.h"

namespace engine {

const std::vector<std::string>& FontNames() {
  static const std::vector<std::string> names{"sans", "display"};
  return names;
}

// An unknown name falls back to the sans without an error, so a misspelt name goes unnoticed here.
FontFace FontFaceNamed(const std::string& name) { return name == "display" ? FontFace::Display : FontFace::Sans; }

}  // namespace engine
