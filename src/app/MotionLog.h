// A look at how smoothly a window draws motion: with TRICKSHOT_MOTION_LOG=FILE
// in the environment, every drawn frame adds a line to FILE with the frame
// number, its real seconds, the physics steps run so far, then the physics and
// the drawn height of the first projectile in flight ("-" when none) and of
// the level camera. A frame that draws the projectile where the one before
// did shows no movement. Without the variable it does nothing.
#pragma once

#include <fstream>

namespace engine {
class Engine;
}

namespace app {

class MotionLog {
 public:
  MotionLog();
  void frameDrawn(const engine::Engine& e);

 private:
  std::ofstream out_;
};

}  // namespace app
