// Part of `--check`: a warning for every object of a level that lies under
// the interface (a panel or a button showing when the level starts), or so
// close to it that it seems to touch it, where the player could not see it
// well. Each of the level's own objects (see level/LevelObjects.h) is judged
// by what its sprites and its children's paint, in every view the camera
// rests in: the starting view, the view at the enemy's height after a hit it
// survives, and the overview of the whole level that comes first.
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
