// What a running game needs besides the engine: the autosave of the progress
// record and the runner's game commands. Both front ends call it.
#pragma once

namespace engine {
class Engine;
}

namespace runner {
class Runner;
}

namespace app {

void InstallGameServices(engine::Engine& engine);
void AddGameCommands(runner::Runner& runner, engine::Engine& engine);

}  // namespace app
