// The level's own objects: the top-level objects of the scene that hold no
// camera and no canvas (the level kit holds both), as a level file places them.
#pragma once

#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace game {

std::vector<const engine::Object*> LevelOwnRoots(const engine::Engine& engine);

}  // namespace game
