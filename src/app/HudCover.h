// Part of `--check`: a warning for every object of a level that starts under
// the interface (a panel or a button showing when the level starts), where
// the player could not see it. Each of the level's own objects (see
// level/LevelObjects.h) is judged by what its sprites and its children's
// paint, through the level camera's starting view and through the overview's
// view of the whole level that comes before it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Warnings for the scene loaded in `engine` (loaded, not started): "FILE: OBJECT: ...".
std::vector<std::string> HudCoverWarnings(const engine::Engine& engine, const std::string& file);

}  // namespace app
