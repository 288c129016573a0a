// trickshot: the game in a window, the headless runner, the content check and
// the level verifier.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "app/ContentCheck.h"
#include "app/GameServices.h"
#include "app/Options.h"
#include "runner/Runner.h"
#include "runner/ScriptPlayer.h"
#include "runner/SolutionReplay.h"
#include "verify/Verifier.h"
#include "editor/LevelProver.h"
#include "app/Version.h"
#include "app/WindowMode.h"
#include "editor/LevelFile.h"
#include "editor/OwnLevel.h"
#include "editor/ShareCode.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "state/SaveTransfer.h"

namespace {

// The source directory is joined in as a string literal at compile time, so this default only
// works while that tree stays where it was built; main uses it when no content folder is given.
std::string DefaultContentFolder() { return TRICKSHOT_SOURCE_DIR "/content"; }

// A folder we can list and read; anything else is reported as not found.
bool ContentFolderExists(const std::string& folder) {
  std::error_code ec;
  // The error code overload makes a missing or unreadable path answer false instead of throwing.
  // Listing a directory needs read permission and opening what is in it needs execute permission,
  // so both are asked for.
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), R_OK | X_OK) == 0;
}

// A recording starts at the scene its first line names ("# scene N").
int ScriptedScene(const std::string& firstLine) {
  // A copy, because the byte order mark is stripped in place and RunHeadless still runs the
  // original line.
  std::string first = firstLine;
  runner::StripByteOrderMark(first);
  // A negative answer is raised to 0, so callers always get a scene they can try to load.
  return std::max(0, runner::ScriptStartScene({first}));
}

int ScriptFileScene(const std::string& script) {
  std::error_code ec;
  // Only a regular file is looked into ahead of time: reading a pipe here would use up its first
  // line before RunHeadless opens the script to run it. A missing file also gives 0, and
  // OpenScript reports it later.
  if (!std::filesystem::is_regular_file(script, ec)) return 0;
  std::ifstream in(script);
  std::string first;
  // An overlong first line names no scene; the runner then reports it.
  return runner::ReadScriptLine(in, first) == runner::ScriptLine::Read ? ScriptedScene(first) : 0;
}

// Returns 1 when the content or scene fails to load, 2 when the script cannot be opened or its
// first line is too long, and otherwise what the runner returns. The engine is declared first so
// that it outlives the runner, which refers to it.
int RunHeadless(const app::Options& o, const std::string& content, const editor::OwnLevelPlay* own) {
  engine::Engine e({.contentFolder = content, .headless = true});
  // The log does not echo in headless mode, so failures to start are printed here.
  if (!e.content().errors().empty()) {
    for (const auto& err : e.content().errors()) std::cerr << err << "\n";
    return 1;
  }
  app::InstallGameServices(e);
  if (o.reducedMotion) engine::Settings::reducedMotion = true;
  // Standard input is read once: its first line is held for the runner.
  const bool fromStdin = o.script == "-";
  std::string first;
  runner::ScriptLine firstGot = runner::ScriptLine::End;
  int named = 0;
  if (fromStdin) {
    firstGot = runner::ReadScriptLine(std::cin, first);
    // At the end of input or on an overlong line `named` stays 0; both cases are settled after the
    // scene has loaded.
    if (firstGot == runner::ScriptLine::Read) named = ScriptedScene(first);
  } else {
    named = ScriptFileScene(o.script);
  }
  // An own level wins over --scene, and --scene over the script: with "# scene 12" in the script
  // and --scene 3, scene 3 loads.
  int scene = own ? editor::PrepareOwnLevel(e, *own) : o.scene.value_or(named);
  if (!e.loadSceneNow(scene)) {
    for (const auto& line : engine::Log::TakeNew()) std::cerr << line << "\n";
    std::cerr << "scene " << scene << " did not load\n";
    return 1;
  }
  runner::Runner runner(e, std::cout);
  app::AddGameCommands(runner, e);
  runner::SolutionReplay showMe(e, runner);
  if (fromStdin) {
    if (firstGot == runner::ScriptLine::TooLong) return std::cerr << runner::TooLongLine("<stdin>", 1) << "\n", 2;
    // Empty input counts as success: the scene loaded and there is nothing to run.
    if (firstGot == runner::ScriptLine::End) return 0;
    // The held line cannot go back into std::cin, so it runs from a stream of its own. If it
    // fails, the rest is not run; otherwise the final 1 below accounts for the line already taken.
    std::istringstream firstLine(first);
    if (int failed = runner.run(firstLine, "<stdin>", std::cerr)) return failed;
    return runner.run(std::cin, "<stdin>", std::cerr, 1);
  }
  std::ifstream in;
  std::string why;
  if (!runner::OpenScript(o.script, in, why)) {
    std::cerr << why << "\n";
    return 2;
  }
  return runner.run(in, o.script, std::cerr);
}

// --import-save FILE: the file becomes the save before any game reads it.
int ImportSave(const std::string& file) {
  const std::string folder = engine::DataFolder();
  engine::FolderLock lock;
  // The lock lasts until this function returns, so it covers the whole import and is free again
  // when a window session takes it. Only Taken stops the import; any other result goes on.
  if (lock.lock(folder) == engine::FolderLock::Result::Taken) {
    std::cerr << "trickshot: another game is running on the save folder " << folder
              << "; close it before importing progress into it\n";
    return 1;
  }
  const game::SaveTransfer::Result result = game::SaveTransfer::Import(file);
  if (!result.imported) {
    std::cerr << "trickshot: " << result.line << "\n";
    return 1;
  }
  std::cout << "trickshot: " << result.line << " (in " << folder << ")\n";
  return 0;
}

}  // namespace

// The modes are tried in order and the first that applies returns, so the order decides when
// several options are given. Bad options give 2.
int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "trickshot: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << app::OptionsHelp();
    return 0;
  }
  if (options->version) {
    std::cout << "trickshot " TRICKSHOT_VERSION "\n";
    return 0;
  }
  // Must come before anything asks for DataFolder(), or the import and the window's lock would use
  // the default folder.
  if (!options->dataDir.empty()) engine::SetDataFolderOverride(options->dataDir);
  std::string content = options->contentDir.empty() ? DefaultContentFolder() : options->contentDir;
  if (!ContentFolderExists(content)) {
    std::cerr << "trickshot: content folder " << content << " not found\n";
    return 1;
  }

  if (!options->importSave.empty()) {
    // Only a failed import ends the program; after a good one the chosen mode goes on with the new
    // save.
    if (const int failed = ImportSave(options->importSave)) return failed;
  }

  if (options->check) {
    std::vector<std::string> warnings;
    auto errors = app::CheckContent(content, &warnings);
    for (const auto& e : errors) std::cerr << e << "\n";
    for (const auto& w : warnings) std::cerr << "warning: " << w << "\n";
    std::cout << (errors.empty() ? "content is sound\n" : std::to_string(errors.size()) + " error(s)\n");
    if (!warnings.empty()) std::cout << warnings.size() << " warning(s)\n";
    // Warnings are printed and counted but leave the exit code at 0.
    return errors.empty() ? 0 : 1;
  }
  if (!options->share.empty()) {
    std::string why;
    auto level = editor::ReadLevelFile(options->share, why);
    if (!level) return std::cerr << "trickshot: " << why << "\n", 1;
    std::cout << editor::EncodeShareCode(*level) << "\n";
    return 0;
  }
  // Lives until main returns, since the headless run and the window receive only a pointer to it.
  std::optional<editor::OwnLevelPlay> own;
  if (!options->level.empty()) {
    std::string why;
    own = editor::ReadOwnLevel(options->level, why);
    if (!own) return std::cerr << "trickshot: " << why << "\n", 1;
  }
  // Tested before the general --verify below, which would ignore the own level and verify the
  // game's scenes.
  if (options->verify && own) {
    const verify::VerifyResult r = verify::VerifyDocument(content, editor::SceneFromLevel(own->level), own->file);
    std::cout << verify::TableHeader() << "\n" << verify::TableRow(r) << "\n";
    return r.winnable ? 0 : 1;
  }
  if (options->verifyOne >= 0) {
    std::cout << verify::VerifyScene(content, options->verifyOne).toJson().dump() << "\n";
    // The exit code is 0 even for a level that was not won; the verdict is in the JSON.
    return 0;
  }
  if (!options->prove.empty()) return editor::ProveForGame(content, options->prove, options->gun, options->winOnly, options->trials);
  if (options->verify) {
    // The link names the running executable whatever argv[0] or the working directory says, so
    // VerifyLevels can start it again.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    return verify::VerifyLevels(self, content, {.onlyScene = options->scene.value_or(-1), .writeSolutions = options->writeSolutions});
  }
  // An own level with a script runs headless even without --headless; without a script it opens in
  // the window.
  if (options->headless || (own && options->scriptGiven)) {
    engine::Log::SetEcho(false);  // the log goes into the dumps
    return RunHeadless(*options, content, own ? &*own : nullptr);
  }
  return app::RunWindow(*options, content, own ? &*own : nullptr);
}
