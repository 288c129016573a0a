// `--check`: reads every sprite and sound as the window does, loads every
// scene and template of the content folder without running it, and reports
// every error found, and as warnings every level object that starts under
// the interface (see HudCover.h) and every text too large for its box (see
// TextFit.h), each text once however many scenes place it.
#pragma once

#include <string>
#include <vector>

namespace app {

// Returns every error; an empty list means the content is sound.
std::vector<std::string> CheckContent(const std::string& contentFolder, std::vector<std::string>* warnings = nullptr);

}  // namespace app
