/*
 * Lists the player's levels five to a page, lets them be made, edited and deleted, and opens share
 * codes on a card. levels_ is a snapshot of the folder, read again after a keep or a delete; a
 * button passes its row, which page_ turns into an index. A code is decoded into shared_ and
 * written to a file for prover_'s child, and frame polls until the result can go on the card.
 * Deleting takes two calls: AskDelete stores the file in deleting_, ConfirmDelete removes it.
 */
#include "editor/MakePage.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "editor/EditorScenes.h"
#include "editor/LevelFile.h"
#include "editor/ShareCode.h"
#include "editor/LevelEditor.h"
#include "editor/ProveLevel.h"
#include "editor/ShareLevel.h"
#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

std::string Capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(s[0]));
  return s;
}

// One line under a level's name: whether it is proved, its star and difficulty.
std::string ProofLine(const MyLevel& l) {
  // A stored proof can also record a search that found no win, so having one is not enough:
  // winnable decides.
  if (!l.proof) return "not proved";
  if (!l.proof->result.winnable) return "no win found";
  return "proved: " + Capitalised(l.proof->result.bestTier) + ", " + l.proof->difficulty();
}

}  // namespace

void MakePage::start() {
  levels_ = MyLevels::List();
  showRows();
  // PendingCode is static and outlives the page, so it is emptied before use; otherwise the next
  // start would open the same code again.
  if (!PendingCode.empty()) {
    std::string code = std::move(PendingCode), why;
    PendingCode.clear();
    if (!openCode(code, why)) notice("That code does not open:\n" + why);
  }
}

void MakePage::setText(const std::string& path, const std::string& text) {
  if (engine::Object* o = engine().find(object().path() + "/" + path))
    if (auto* t = o->component<engine::Text>()) t->text = text;
}

void MakePage::showRows() {
  // Rounds up: 11 levels give (11 + 4) / 5 = 3 pages. With no levels the division gives 0, and max
  // keeps one page so the clamp below has a valid range.
  const int pages = std::max(1, (static_cast<int>(levels_.size()) + kRows - 1) / kRows);
  // NextPage relies on this clamp to stop at the last page, and deleting the only level on the
  // last page falls back to the page before.
  page_ = std::clamp(page_, 0, pages - 1);
  for (int row = 0; row < kRows; ++row) {
    // Rows count from 0 here but are named from 1: with page_ at 1, row 2 is levels_[7] and shows
    // in Row3.
    const int index = page_ * kRows + row;
    const std::string path = "Levels/Row" + std::to_string(row + 1);
    engine::Object* o = engine().find(object().path() + "/" + path);
    if (!o) continue;
    const bool shown = index < static_cast<int>(levels_.size());
    o->setActive(shown);
    if (!shown) continue;
    setText(path + "/Name", levels_[index].level.name);
    setText(path + "/Proof", ProofLine(levels_[index]));
  }
  for (const char* arrow : {"Levels/Previous", "Levels/Next"})
    if (engine::Object* o = engine().find(object().path() + "/" + arrow)) o->setActive(pages > 1);
  setText("Levels/Empty", levels_.empty() ? "No levels yet: make one!" : "");
  setText("Levels/Page", pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages) : "");
}

void MakePage::NewLevel() {
  EditorLevel level = EditorLevel::Starter();
  const std::string file = MyLevels::NewFile();
  // The name counts the listed levels while the file takes the first free number, so the two can
  // differ: with only level-1 and level-3 left, "Level 3" is saved as level-2.json.
  level.name = "Level " + std::to_string(levels_.size() + 1);
  std::string why;
  if (!MyLevels::Save(file, level, why)) {
    engine::Log::Write("no new level: " + why);
    return notice("The level could not be saved");
  }
  LevelEditor::Begin(level, file);
  OpenEditor(engine());
}

void MakePage::Edit(int row) {
  const int index = page_ * kRows + row;
  if (row < 0 || index >= static_cast<int>(levels_.size())) return;
  LevelEditor::Begin(levels_[index].level, levels_[index].file);
  OpenEditor(engine());
}

void MakePage::NextPage() {
  ++page_;
  showRows();
}

void MakePage::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  showRows();
}

void MakePage::OpenCode() {
  const std::string code = engine::ClipboardText();
  if (code.empty()) return notice("Copy a level's code first,\nthen tap OPEN A CODE");
  std::string why;
  if (!openCode(code, why)) notice("That code does not open:\n" + why);
}

// Returns false only when the code does not decode, leaving shared_ and the card as they were. A
// proof that cannot start still returns true, because the level can be played without one. The
// leading dot of the prover's file keeps it out of MyLevels::List.
bool MakePage::openCode(const std::string& code, std::string& why) {
  auto level = DecodeShareCode(code, why);
  if (!level) return false;
  shared_ = *level;
  engine::Log::Write("shared level opened: " + level->name);
  // The proof is the verifier's, worked out here: a code carries no claim to trust.
  sharedFile_ = MyLevels::Folder() + "/.shared.json";
  std::error_code ec;
  std::filesystem::create_directories(MyLevels::Folder(), ec);
  std::string ignored;
  // The child reads the level from this file, so it starts only after the write succeeds. Either
  // failure ends in the same words on the card, so the reason is dropped.
  if (WriteLevelFile(sharedFile_, *shared_, ignored) &&
      prover_.start(engine().content().folder(), {.level = sharedFile_}, ignored)) {
    showCard("Proving...");
    if (engine().headless()) {
      while (!prover_.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame();
    }
  } else {
    showCard("Not proved in this game:\nPLAY it to try it");
  }
  return true;
}

void MakePage::showCard(const std::string& proof) {
  if (engine::Object* card = engine().find(object().path() + "/Card")) card->setActive(true);
  setText("Card/Name", shared_ ? shared_->name : "");
  setText("Card/Proof", proof);
}

void MakePage::frame() {
  if (!prover_.running() || !prover_.poll()) return;
  const auto& r = prover_.result();
  if (!r) return showCard("");
  if (!r->winnable) return showCard("No win found");
  // This proof only supplies the card's words and is not saved; KeepShared does not carry it over
  // to the kept level.
  Proof proof{*r, SceneFromLevel(*shared_)};
  engine::Log::Write("shared level proved: " + r->bestTier + ", " + proof.difficulty());
  showCard(ProveLevel::Words(proof));
}

void MakePage::PlayShared() {
  if (!shared_) return;
  PlayLevel(engine(), *shared_, "share code", /*backToEditor=*/false);
}

void MakePage::KeepShared() {
  if (!shared_) return;
  const std::string file = MyLevels::NewFile();
  std::string why;
  // A failed save leaves the card open and shared_ intact, so keeping can be tried again.
  if (!MyLevels::Save(file, EditorLevel::FromLevel(*shared_), why)) return notice("The level could not be kept");
  CloseCard();
  levels_ = MyLevels::List();
  showRows();
}

void MakePage::CloseCard() {
  // A proof still running would reach showCard when it ends and bring the closed card back.
  prover_.cancel();
  if (engine::Object* card = engine().find(object().path() + "/Card")) card->setActive(false);
}

void MakePage::notice(const std::string& text) {
  if (engine::Object* n = engine().find(object().path() + "/Notice")) n->setActive(true);
  setText("Notice/Text", text);
}

void MakePage::CloseNotice() {
  if (engine::Object* n = engine().find(object().path() + "/Notice")) n->setActive(false);
}

void MakePage::AskDelete(int row) {
  const int index = page_ * kRows + row;
  if (row < 0 || row >= kRows || index >= static_cast<int>(levels_.size())) return;
  // Holds the file rather than the row, so what gets deleted does not depend on the page or list
  // at the time of the confirm.
  deleting_ = levels_[index].file;
  if (engine::Object* c = engine().find(object().path() + "/Confirm")) c->setActive(true);
  setText("Confirm/Text", "Delete \"" + levels_[index].level.name + "\"?\nIt cannot be undone.");
}

void MakePage::ConfirmDelete() {
  if (deleting_.empty()) return;
  std::string why;
  const bool removed = MyLevels::Remove(deleting_, why);
  // The log line needs deleting_, which KeepLevel clears, so it comes first. The list is read
  // again even after a failure, since Remove may already have deleted the proof.
  engine::Log::Write(removed ? "level deleted: " + deleting_ : "the level could not be deleted: " + why);
  KeepLevel();
  levels_ = MyLevels::List();
  showRows();
  if (!removed) notice("The level could not be deleted");
}

void MakePage::KeepLevel() {
  deleting_.clear();
  if (engine::Object* c = engine().find(object().path() + "/Confirm")) c->setActive(false);
}

void MakePage::Describe(engine::ClassBuilder<MakePage>& c) {
  c.operation("NewLevel", &MakePage::NewLevel)
      .operation("Edit", &MakePage::Edit)
      .operation("NextPage", &MakePage::NextPage)
      .operation("PreviousPage", &MakePage::PreviousPage)
      .operation("OpenCode", &MakePage::OpenCode)
      .operation("CloseNotice", &MakePage::CloseNotice)
      .operation("AskDelete", &MakePage::AskDelete)
      .operation("ConfirmDelete", &MakePage::ConfirmDelete)
      .operation("KeepLevel", &MakePage::KeepLevel)
      .operation("PlayShared", &MakePage::PlayShared)
      .operation("KeepShared", &MakePage::KeepShared)
      .operation("CloseCard", &MakePage::CloseCard);
}

TRICKSHOT_COMPONENT(MakePage);

}  // namespace editor
