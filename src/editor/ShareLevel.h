// A proved level of mine as a share code, and a code back into a level.
#pragma once

#include <optional>
#include <string>

#include "editor/MyLevels.h"

namespace editor {

std::optional<std::string> ShareCodeOf(const MyLevel& level, std::string& why);

}  // namespace editor
