// `--check`: loads every scene and template of the content folder without
// running it, and reports every error found.
#pragma once

#include <string>
#include <vector>

namespace app {

// Returns every error; an empty list means the content is sound.
std::vector<std::string> CheckContent(const std::string& contentFolder);

}  // namespace app
