// The runner's advert commands, which drive the scripted advertising service
// of headless runs:
//   ad ready PLACEMENT            the placement is ready to show
//   ad finish PLACEMENT RESULT    the advert on show ends: 0 or failed,
//                                 1 or skipped, 2 or finished (watched to the end)
//   ad error MESSAGE              the service reports an error
#pragma once

namespace engine {
class Engine;
}

namespace runner {

class Runner;

// Installs the scripted service when the engine has none; call it before the
// first frame, so the scene's advert component starts with it.
void AddAdCommands(Runner& runner, engine::Engine& engine);

}  // namespace runner
