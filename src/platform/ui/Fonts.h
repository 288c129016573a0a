// The faces text is drawn in, named by the role the text plays so that the
// content chooses: "display", a bold rounded face kept in the content folder
// with its licence, for titles, buttons and numbers; "sans", the system's
// DejaVu Sans, for small text and wherever no font is named. Texts, sprite
// details and overlays name one; every face goes through the same layout.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class FontFace { Sans, Display };
inline constexpr int kFontFaces = 2;

// The names a setting may give, in the order of FontFace.
const std::vector<std::string>& FontNames();
// The face of a name; the sans for "" or any other name.
FontFace FontFaceNamed(const std::string& name);

inline constexpr const char* kSansFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDisplayFontFile = "fonts/Dosis-ExtraBold.otf";  // from the content folder

}  // namespace engine
