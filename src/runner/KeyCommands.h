// The runner's keyboard commands, delivered to the interface's buttons as the
// window delivers them (KeyShortcut components, panels shielding buttons):
//   key NAME       a press and a release of the key
//   keydown NAME   the key goes down and stays held
//   keyup NAME     the key is let go
//   type TEXT      the characters typed into the field being typed into
// NAME is SDL's name for the key: Escape, R, Space, Left, Right, A, D, ...
#pragma once

namespace engine {
class Engine;
}

namespace runner {

class Runner;

void AddKeyCommands(Runner& runner, engine::Engine& engine);

}  // namespace runner
