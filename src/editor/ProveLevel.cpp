/*
 * Runs the panel that proves the level being edited and shares its code. Prove saves the level and
 * starts the child on that file, frame moves the bar while it runs, and finished stores the proof
 * and shows the outcome. Share reads the level and its proof back from disk, so it depends on what
 * those steps saved. Messages go through show, which also decides whether Cancel and Share are
 * visible.
 */
#include "editor/ProveLevel.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "editor/LevelEditor.h"
#include "editor/ShareLevel.h"
#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

std::string TierWord(const std::string& tier) {
  // A win can come without a star. The test for an empty tier also guards the access to t[0]
  // below.
  if (tier == "none" || tier.empty()) return "no star";
  std::string t = tier;
  t[0] = static_cast<char>(std::toupper(t[0]));
  return t;
}

}  // namespace

std::string ProveLevel::Words(const Proof& proof) {
  const verify::VerifyResult& r = proof.result;
  if (!r.winnable) return "No win found";
  std::string text = "Winnable in " + std::to_string(r.shotsUsed) + (r.shotsUsed == 1 ? " shot: " : " shots: ") +
                     TierWord(r.bestTier) + "\nFirst-shot aims that win: " + std::to_string(r.aimShare()) + "% (" +
                     proof.difficulty() + ")\n";
  text += !r.hasWeird ? "No weird thing" : r.weirdReachable ? "The weird thing can be won" : "The weird thing was not won";
  return text;
}

engine::Object* ProveLevel::part(const std::string& path) const { return engine().find(object().path() + "/" + path); }

void ProveLevel::setBar(float share) {
  if (engine::Object* fill = part("Bar/Fill"))
    if (auto* image = fill->component<engine::Image>()) {
      const float w = kBarWidth * std::clamp(share, 0.0f, 1.0f);
      image->size.x = w;
      // Moves the fill left by half of what it lacks, so a fill drawn around its centre grows from
      // the left edge. With a bar 100 wide and a share of 0.25, w is 25 and x is -37.5, which puts
      // the left edge at -50, as for a full bar.
      fill->setLocalPosition({(w - kBarWidth) / 2, 0, 0});
    }
}

void ProveLevel::show(const std::string& result, bool running, bool shareable) {
  object().setActive(true);
  if (engine::Object* t = part("Result"))
    if (auto* text = t->component<engine::Text>()) text->text = result;
  if (engine::Object* c = part("Cancel")) c->setActive(running);
  if (engine::Object* s = part("Share")) s->setActive(!running && shareable);
}

void ProveLevel::Prove() {
  const EditorLevel& level = LevelEditor::Editing;
  setBar(0);
  if (level.count("Enemy") == 0) return show("Place the enemy first", false, false);
  std::string why;
  // The child proves the saved file, not the level in memory, so a level without a file or with a
  // failed save stops here.
  if (LevelEditor::EditingFile.empty() || !MyLevels::Save(LevelEditor::EditingFile, level, why))
    return show("The level could not be saved", false, false);
  if (!prover_.start(engine().content().folder(), {.level = LevelEditor::EditingFile}, why)) {
    engine::Log::Write("no proof: " + why);
    return show("The verifier cannot start here:\n" + why, false, false);
  }
  show("Looking for a win...", true, false);
  // Headless there is no frame to keep going, and the runner's output must not
  // depend on how fast the child is: the proof is waited for here.
  if (engine().headless()) {
    while (!prover_.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    finished();
  }
}

void ProveLevel::frame() {
  if (!prover_.running()) return;
  if (!prover_.poll()) {
    setBar(prover_.progress());
    return;
  }
  finished();
}

void ProveLevel::finished() {
  setBar(1);
  const auto& result = prover_.result();
  if (!result) return show("The verifier failed (see the log)", false, false);
  Proof proof{*result, LevelEditor::Editing.toScene()};
  std::string why;
  // Stored even when no win was found: the level list then says so, and MyLevel::proved stays
  // false, which Share checks. A proof that cannot be written is only logged, and the result still
  // shows.
  if (!MyLevels::SaveProof(LevelEditor::EditingFile, proof, why)) engine::Log::Write("the proof was not kept: " + why);
  engine::Log::Write(result->winnable ? "level proved: " + result->bestTier + ", " + proof.difficulty()
                                      : std::string("level proved: no win found"));
  if (!result->winnable)
    return show("No win found with " + std::to_string(LevelEditor::Editing.shots) +
                    " shots.\nThe level is kept as it is:\nchange it and prove it again.",
                false, false);
  show(Words(proof), false, true);
}

void ProveLevel::Cancel() {
  prover_.cancel();
  setBar(0);
  show("Cancelled", false, false);
}

void ProveLevel::Share() {
  std::string why;
  // Reads the file rather than LevelEditor::Editing, so unsaved edits are not in the code. Load
  // drops a proof whose scene differs from the file's, so a level changed and saved since its
  // proof is refused below.
  auto mine = MyLevels::Load(LevelEditor::EditingFile, why);
  if (!mine || !mine->proved()) return show("Prove the level before sharing it", false, false);
  auto code = ShareCodeOf(*mine, why);
  if (!code) return show("No code: " + why, false, false);
  engine::SetClipboardText(*code);
  engine::Log::Write("level code on the clipboard: " + *code);
  show(Words(*mine->proof) + "\n\nThe code is on the clipboard", false, true);
}

void ProveLevel::Close() {
  // Ends the child with the panel, so no proof goes on running behind a hidden one.
  prover_.cancel();
  object().setActive(false);
}

void ProveLevel::Describe(engine::ClassBuilder<ProveLevel>& c) {
  c.operation("Prove", &ProveLevel::Prove)
      .operation("Cancel", &ProveLevel::Cancel)
      .operation("Share", &ProveLevel::Share)
      .operation("Close", &ProveLevel::Close);
}

TRICKSHOT_COMPONENT(ProveLevel);

}  // namespace editor
