/*
 * Turns a share code or a level file into a scene at one fixed build index and readies the game to
 * play it. ReadOwnLevel's result goes to PrepareOwnLevel, which loads no scene itself but returns
 * the index to load.
 */
#include "editor/OwnLevel.h"

#include "editor/BestResult.h"
#include "editor/LevelFile.h"
#include "editor/RecordGuard.h"
#include "editor/ShareCode.h"
#include "platform/Engine.h"
#include "state/Controller.h"

namespace editor {

void InstallOwnLevel(engine::Engine& engine, const Level& level, const std::string& file) {
  engine.content().setSceneDocument(kOwnLevelScene, SceneFromLevel(level), file);
}

std::optional<OwnLevelPlay> ReadOwnLevel(const std::string& codeOrFile, std::string& error) {
  // The look of the text decides: once it passes for a code, a decoding error is final and no file
  // is tried.
  if (LooksLikeShareCode(codeOrFile)) {
    auto level = DecodeShareCode(codeOrFile, error);
    if (!level) return std::nullopt;
    return OwnLevelPlay{*level, "share code", CodeBestResultPath(codeOrFile)};
  }
  auto level = ReadLevelFile(codeOrFile, error);
  if (!level) return std::nullopt;
  return OwnLevelPlay{*level, codeOrFile, BestResultPath(codeOrFile)};
}

int PrepareOwnLevel(engine::Engine& engine, const OwnLevelPlay& play) {
  InstallOwnLevel(engine, play.level, play.file);
  // The record the guard keeps is the player's: read it first, as the menu would have.
  game::Controller::LoadPlayer();
  RecordGuard::Enter();
  KeepBestResults(engine, play.bestPath);
  return kOwnLevelScene;
}

}  // namespace editor
