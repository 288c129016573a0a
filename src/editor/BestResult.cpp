/*
 * Hooks the end of each frame to notice a win on the own level, turns the played star tier and the
 * remaining ammo into a result, and writes it as JSON when it beats the one on disk. The file at
 * the given path carries the record between plays, so it is read again at each win. Tiers travel
 * as words and are compared by their place in one ordered table.
 */
#include "editor/BestResult.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "editor/LevelFile.h"
#include "editor/OwnLevel.h"
#include "editor/RecordGuard.h"
#include "level/YouWin.h"
#include "platform/ContentFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "shooting/AmmoCount.h"
#include "state/StarTier.h"

namespace editor {

namespace {

constexpr std::array<const char*, 5> kTiers = {"none", "bronze", "silver", "gold", "platinum"};

// An unknown word gets 0, the same as "none", so ReadBestResult has to tell the two apart itself.
int Rank(const std::string& tier) {
  for (size_t i = 0; i < kTiers.size(); ++i)
    if (tier == kTiers[i]) return static_cast<int>(i);
  return 0;
}

const char* TierOf(game::StarTier t) {
  switch (t) {
    case game::StarTier::Platinum: return "platinum";
    case game::StarTier::Gold: return "gold";
    case game::StarTier::Silver: return "silver";
    case game::StarTier::Bronze: return "bronze";
    case game::StarTier::None: break;
  }
  return "none";
}

void Keep(const std::string& path, const BestResult& result) {
  const engine::Json j = {{"tier", result.tier}, {"shotsLeft", result.shotsLeft}};
  const std::string text = j.dump() + "\n";
  std::string error;
  if (!engine::WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error))
    engine::Log::Write("best result not kept: " + error);
}

}  // namespace

std::string BestResultPath(const std::string& levelFile) {
  std::filesystem::path p(levelFile);
  if (p.extension() == ".json") p.replace_extension();
  return p.string() + ".best.json";
}

std::string CodeBestResultPath(const std::string& code) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : code) h = (h ^ c) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "code-%016llx.best.json", static_cast<unsigned long long>(h));
  return LevelsFolder() + "/" + name;
}

std::optional<BestResult> ReadBestResult(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a path without a file simply counts as no result
  // yet.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::string error;
  auto j = engine::ReadJsonFile(path, error);
  if (!j || !j->is_object() || !(*j)["tier"].is_string() || !(*j)["shotsLeft"].is_number_integer()) return std::nullopt;
  BestResult r{(*j)["tier"].get<std::string>(), (*j)["shotsLeft"].get<int>()};
  if (Rank(r.tier) == 0 && r.tier != "none") return std::nullopt;
  return r;
}

// Gold with 0 shots beats silver with 3; equal results are not better, so KeepBestResults leaves
// the file alone.
bool Better(const BestResult& a, const BestResult& b) {
  return Rank(a.tier) > Rank(b.tier) || (Rank(a.tier) == Rank(b.tier) && a.shotsLeft > b.shotsLeft);
}

void KeepBestResults(engine::Engine& engine, const std::string& path) {
  // One result per play: a retry starts the next.
  auto kept = std::make_shared<bool>(false);
  // The hook copies path and shares kept through its pointer, so copies of the hook see one flag;
  // engine is held by reference and must outlive it.
  engine.endOfFrameHooks.push_back([&engine, path, kept] {
    if (engine.activeSceneIndex() != kOwnLevelScene || !game::YouWin::Won()) {
      *kept = false;
      return;
    }
    if (*kept) return;
    *kept = true;
    const BestResult now{TierOf(RecordGuard::PlayedTier()), game::AmmoCount::Ammo};
    const auto before = ReadBestResult(path);
    if (!before || Better(now, *before)) Keep(path, now);
  });
}

}  // namespace editor
