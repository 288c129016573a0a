// The best result of an own or shared level, kept beside its level file
// (the progress record never holds it): the best star tier won, and the most
// shots left with it.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace editor {

struct BestResult {
  std::string tier = "none";  // "platinum", "gold", "silver", "bronze", "none"
  int shotsLeft = 0;
  bool operator==(const BestResult&) const = default;
};

// "levels/Tower.json" -> "levels/Tower.best.json".
std::string BestResultPath(const std::string& levelFile);
// For a level played from a code: the data folder's levels/code-HASH.best.json.
std::string CodeBestResultPath(const std::string& code);
// Nothing when there is no readable result at `path`.
std::optional<BestResult> ReadBestResult(const std::string& path);
// Whether `a` is better than `b`: a better tier, or the same with more shots left.
bool Better(const BestResult& a, const BestResult& b);

// Watches the own level: each time it is won, the result is kept at `path`
// when it beats the one kept there.
void KeepBestResults(engine::Engine& engine, const std::string& path);

}  // namespace editor
