// The player's own levels: scene files in the data folder's levels/, each
// with its proof beside it (NAME.proof.json) once the verifier has won it.
// A proof holds the level it proved, so any later change makes it stale.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/EditorLevel.h"
#include "verify/Verifier.h"

namespace editor {

// What the verifier found for a level, in the words the editor shows.
struct Proof {
  verify::VerifyResult result;
  engine::Json level;  // the scene proved

  // The first-shot aim share's band, as the curve of the shipped levels runs.
  std::string difficulty() const;
  engine::Json toJson() const;
  static std::optional<Proof> FromJson(const engine::Json& j);
};

// The band of a first-shot aim share in whole percent.
std::string DifficultyWord(int aimSharePercent);

struct MyLevel {
  std::string file;  // full path
  EditorLevel level;
  std::optional<Proof> proof;  // only a proof of this very level
  bool proved() const { return proof && proof->result.winnable; }
};

class MyLevels {
 public:
  static std::string Folder();
  // Every level in the folder that reads, by file name.
  static std::vector<MyLevel> List();
  static std::optional<MyLevel> Load(const std::string& file, std::string& why);
  // A file name not taken yet.
  static std::string NewFile();
  static bool Save(const std::string& file, const EditorLevel& level, std::string& why);
  static bool SaveProof(const std::string& file, const Proof& proof, std::string& why);
  static std::string ProofFile(const std::string& file);
  // Deletes a level with its proof and its best result; false with the reason
  // when a file stays.
  static bool Remove(const std::string& file, std::string& why);
};

}  // namespace editor
