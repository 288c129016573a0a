/*
 * Refuses an unproved level with a reason in `why`; a proved one is converted and encoded.
 */
#include "editor/ShareLevel.h"

#include "editor/ShareCode.h"

namespace editor {

std::optional<std::string> ShareCodeOf(const MyLevel& level, std::string& why) {
  if (!level.proved()) {
    why = "only a proved level can be shared";
    return std::nullopt;
  }
  return EncodeShareCode(level.level.toLevel());
}

}  // namespace editor
