// What the editor shows of a piece: its template with only its sprites (and a
// world's backdrop layers, which follow the view), so nothing in it falls,
// starts a routine or touches the game's state.
// The stripped copies are added to the content as "Preview/NAME".
#pragma once

#include <string>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace engine {
class Engine;
}

namespace editor {

// Spawns the sprites-only copy of a template (made on first use), shown.
engine::ObjectRef SpawnPreview(engine::Engine& engine, const std::string& templateName, engine::Vec2 at, float rotation,
                               engine::Vec2 scale = {1, 1});

}  // namespace editor
