// The runner's touch commands: one finger on the 720 x 1280 canvas, in its
// pixels (origin top left, y down), delivered to the game as the window
// delivers a finger (the same Input, the same events):
//   touch down X Y    the finger lands at (X, Y)
//   touch move X Y    it slides to (X, Y)
//   touch up          it lifts where it last was
#pragma once

namespace engine {
class Engine;
}

namespace runner {

class Runner;

void AddTouchCommands(Runner& runner, engine::Engine& engine);

}  // namespace runner
