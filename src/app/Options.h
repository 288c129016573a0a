// The command line of the trickshot executable.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool check = false;
  bool verify = false;
  bool writeSolutions = false;  // with verify: write each level's solution script
  int verifyOne = -1;  // internal: verify one scene and print its result as JSON
  // internal: prove one level (a build index or a level file) for the game,
  // with progress on standard error and the result as JSON
  std::string prove;
  int gun = 1;          // with prove: the gun selection the level is played with
  bool winOnly = false;  // with prove: search only the win
  int trials = 0;        // with prove: the win search's trial budget (0: the verifier's own)
  std::optional<int> scene;
  std::string script = "-";
  bool scriptGiven = false;  // --script named on the command line
  std::string dataDir;
  std::string contentDir;
  int windowWidth = 540, windowHeight = 960;
  std::string screenshot;
  int frames = -1;
  bool reducedMotion = false;  // this session only, the settings file keeps its own
  bool fullscreen = false;
  bool mute = false;  // silent, whatever the record's Muted flag says
  std::string record;  // window mode: write the session as a runner script
  std::string replay;  // window mode: play a runner script, on the runner's clock
  std::string importSave;  // a save file to take as the player's progress before the game starts
  std::string level;   // a share code or a level file: play it (with verify: prove it)
  std::string share;   // a level file: print its share code
};

// Returns nullopt with a message in `error` for a bad command line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string OptionsHelp();

}  // namespace app
