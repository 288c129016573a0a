// A winning sequence found by the verifier, written as a runner script that
// plays it again from the level's start: the same presses, the same frames.
#pragma once

#include <string>

#include "verify/LevelPlayer.h"

namespace verify {

// `# scene N` first, then `# tier T` (the star it wins, `none` outside the
// regular levels), then the inputs. Run it with --headless --scene N.
std::string SolutionScript(int scene, const std::string& tier, const Outcome& played);

// The file of scene N's solution in a content folder: solutions/NN.txt.
std::string SolutionPath(const std::string& contentFolder, int scene);

}  // namespace verify
