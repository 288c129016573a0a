/*
 * Keeps each level as a JSON file, with its proof and best result in files of their own. Load
 * reads the level, then attaches the proof only if the scene stored in it equals the level's scene
 * now, so Save need not delete an old proof. List builds on Load and leaves out levels that do not
 * read.
 */
#include "editor/MyLevels.h"

#include <algorithm>
#include <filesystem>

#include "editor/BestResult.h"
#include "editor/LevelFile.h"
#include "platform/ContentFile.h"
#include "platform/Storage.h"

namespace editor {

namespace fs = std::filesystem;
using engine::Json;

namespace {

std::optional<Json> ReadJson(const std::string& file, std::string& why) {
  auto bytes = engine::ReadWholeFile(file, kMaxLevelFileBytes, why);
  if (!bytes) return std::nullopt;
  return engine::ParseJsonText(std::string(bytes->begin(), bytes->end()), file, why);
}

bool WriteJson(const std::string& file, const Json& j, std::string& why) {
  const std::string text = j.dump(1) + "\n";
  return engine::WriteFileAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, why);
}

}  // namespace

// Takes whole percent and tests from the top band down: 17 gives "easy", 5 "medium", 2 "hard", and
// 1 or 0 "expert".
std::string DifficultyWord(int share) {
  // The bands follow the verifier's curve of the shipped levels: the first
  // page's median is 17%, the next two pages' and the secret levels' 5%,
  // from the fourth page on 2%.
  if (share >= 15) return "easy";
  if (share >= 5) return "medium";
  if (share >= 2) return "hard";
  return "expert";
}

std::string Proof::difficulty() const { return DifficultyWord(result.aimShare()); }

Json Proof::toJson() const { return {{"result", result.toJson()}, {"level", level}}; }

std::optional<Proof> Proof::FromJson(const Json& j) {
  // A proof of the wrong shape gives nullopt, which Load treats as having no proof, so the level
  // itself still opens.
  if (!j.is_object() || !j.contains("result") || !j["result"].is_object() || !j.contains("level")) return std::nullopt;
  Proof p;
  p.result = verify::VerifyResult::FromJson(j["result"]);
  p.level = j["level"];
  return p;
}

std::string MyLevels::Folder() { return engine::DataFolder() + "/levels"; }

// For levels/level-3.json this gives levels/level-3.proof.json. List skips that ending, or proofs
// would be tried as levels.
std::string MyLevels::ProofFile(const std::string& file) {
  return (fs::path(file).parent_path() / (fs::path(file).stem().string() + ".proof.json")).string();
}

std::optional<MyLevel> MyLevels::Load(const std::string& file, std::string& why) {
  auto level = ReadLevelFile(file, why);
  if (!level) return std::nullopt;
  MyLevel mine{file, EditorLevel::FromLevel(*level), std::nullopt};
  std::string ignored;
  if (auto proofJson = ReadJson(ProofFile(file), ignored))
    if (auto proof = Proof::FromJson(*proofJson); proof && proof->level == SceneFromLevel(*level)) mine.proof = proof;
  return mine;
}

std::vector<MyLevel> MyLevels::List() {
  std::vector<std::string> files;
  std::error_code ec;
  // With the error code, a missing folder gives no entries instead of throwing, so a player
  // without levels gets an empty list. Skipping names that start with a dot hides the MAKE page's
  // .shared.json.
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !name.starts_with(".") && name.ends_with(".json") && !name.ends_with(".proof.json") && !name.ends_with(".best.json"))
      files.push_back(entry.path().string());
  }
  // Directory order is unspecified, so the files are sorted, as text: level-10.json comes before
  // level-2.json.
  std::sort(files.begin(), files.end());
  std::vector<MyLevel> out;
  for (const auto& f : files) {
    std::string why;
    if (auto l = Load(f, why)) out.push_back(std::move(*l));
  }
  return out;
}

// Reserves nothing: until a level is saved there, another call returns the same name. Numbers
// freed by a deletion are used again.
std::string MyLevels::NewFile() {
  for (int i = 1;; ++i) {
    std::string file = Folder() + "/level-" + std::to_string(i) + ".json";
    if (!engine::FileExists(file)) return file;
  }
}

bool MyLevels::Save(const std::string& file, const EditorLevel& level, std::string& why) {
  std::error_code ec;
  fs::create_directories(fs::path(file).parent_path(), ec);
  return WriteLevelFile(file, level.toLevel(), why);
}

bool MyLevels::Remove(const std::string& file, std::string& why) {
  // The level goes last: a level left with its proof gone still lists, unproved.
  for (const std::string& f : {ProofFile(file), BestResultPath(file), file})
    if (!engine::RemoveFile(f, why)) return false;
  return true;
}

bool MyLevels::SaveProof(const std::string& file, const Proof& proof, std::string& why) {
  return WriteJson(ProofFile(file), proof.toJson(), why);
}

}  // namespace editor
