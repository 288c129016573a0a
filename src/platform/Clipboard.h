// The system clipboard, for share codes: in a window the desktop's (or the
// browser's, as far as it lets a page), headless a text kept in this process.
#pragma once

#include <string>

namespace engine {

std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace engine
