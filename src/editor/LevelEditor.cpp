/*
 * Runs the editing screen on a level held in static members, so the level, its file, its history
 * and the view height outlive the component when the scene changes. Button edits go through
 * change(), which records an undo step, saves and redraws. A drag alters the level directly and
 * does those first two only when the press ends. The objects on screen are previews that rebuild()
 * makes afresh from the level, and the labels are refreshed in every frame. Begin() has to run
 * before the editor starts on another level.
 */
#include "editor/LevelEditor.h"

#include <algorithm>
#include <cmath>

#include "editor/EditorScenes.h"
#include "editor/MyLevels.h"
#include "editor/Palette.h"
#include "editor/Previews.h"
#include "menu/MenuMater.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TextEntry.h"
#include "platform/ui/Text.h"

namespace editor {

namespace {

constexpr engine::Vec2 kGunAt{0, -6};
constexpr const char* kKitWorld = "WorldNoon";  // the world of a level that names none, as the level kit has it
constexpr float kMinViewY = -0.8f, kMaxViewY = 36.0f;
// The screen id of the menu's MAKE page.
constexpr int kMakePage = game::MenuMater::kMakeScreen;
// A cart placed at x = 1 gets its run ends at -1.5 and 3.5, before clamping.
constexpr engine::Vec2 kRunReach{2.5f, 0};  // a new cart's run ends, each side
// A typed name: as long as stays readable on the name field's one line.
constexpr size_t kTypedNameChars = 24;

}  // namespace

// Sets only static state, so it needs no editor to exist yet. The history is emptied because its
// steps belong to the level edited before, and an undo would put that level into this file.
void LevelEditor::Begin(const EditorLevel& level, const std::string& file) {
  Editing = level;
  EditingFile = file;
  History.clear();
  ViewY = kMinViewY;
}

void LevelEditor::start() {
  // The level kit's look (walls, the player) and the gun, in their places; the world comes with rebuild().
  SpawnPreview(engine(), "LevelKit", {0, 0}, 0);
  // The kit is spawned before scrollTo(), which looks up the kit's camera rig by path and skips it
  // when it is not there.
  SpawnPreview(engine(), "Pistol", kGunAt, 0);
  scrollTo(ViewY);
  rebuild();
}

// The flag is cleared before End() because the callback given in EditName() does nothing once
// typing_ is false.
LevelEditor::~LevelEditor() {
  if (!typing_) return;
  typing_ = false;  // no name is kept from an editor that is gone
  engine::TextEntry::End();
}

void LevelEditor::frame() {
  showValues();
}

// Paths are relative to the editor's own object. A missing object or one without a Text is skipped
// silently, so a renamed label simply stops updating.
void LevelEditor::setText(const std::string& path, const std::string& text) {
  if (engine::Object* o = engine().find(object().path() + "/" + path))
    if (auto* t = o->component<engine::Text>()) t->text = text;
}

void LevelEditor::showValues() {
  const EditorLevel& l = Editing;
  // Both must hold: typing_ says this editor asked for the text, Active() that the entry is still
  // open.
  const bool typing = typing_ && engine::TextEntry::Active();
  setText("UI/Top/Name/Text", typing ? engine::TextEntry::Text() + "_" : l.name);
  setText("UI/Settings/Shots/Value", std::to_string(l.shots));
  setText("UI/Settings/EnemyHp/Value", std::to_string(l.enemyHp));
  setText("UI/Settings/Platinum/Value", std::to_string(l.platinum));
  setText("UI/Settings/Gold/Value", std::to_string(l.gold));
  setText("UI/Settings/Silver/Value", std::to_string(l.silver));
  setText("UI/Settings/Bronze/Value", std::to_string(l.bronze));
  const editor::World* w = FindWorld(l.world);
  // A world that the list does not know is shown by its raw template name.
  setText("UI/Settings/World/Value", w ? w->label : l.world);
  setText("UI/Tools/Snap/Text", snap_ ? "SNAP ON" : "SNAP OFF");
  // The line lies over the level, so it shows only what needs saying: the
  // first hint until a piece is picked, then typing and what went wrong.
  if (!picked_.empty()) hinted_ = true;
  std::string hint = typing ? "Type the level's name; Return or a tap ends it" : status_;
  if (hint.empty() && !hinted_) hint = "Pick a piece below, or drag a piece";
  setText("UI/Status", hint);
  if (engine::Object* line = engine().find(object().path() + "/UI/Status")) line->setActive(!hint.empty());
  for (const PieceKind& kind : PieceKinds())
    if (engine::Object* o = engine().find(object().path() + "/UI/Palette/" + kind.id + "/Picked"))
      o->setActive(picked_ == kind.id);
}

// With the grid on, 1.13 / 0.25 = 4.52 rounds to 5 and gives 1.25. Clamping comes last, so the
// result is within bounds whether or not the grid is on.
engine::Vec2 LevelEditor::snapped(engine::Vec2 p) const {
  if (snap_) p = {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
  return EditorLevel::Clamp(p);
}

void LevelEditor::scrollTo(float y) {
  ViewY = std::clamp(y, kMinViewY, kMaxViewY);
  if (engine::Object* view = engine().find(object().path() + "/View")) view->setLocalPosition({0, ViewY, -10});
  // The sky hangs from the level kit's camera, so it goes along with the view.
  if (engine::Object* rig = engine().find("Level/Camera Rig")) rig->setLocalPosition({0, ViewY, -10});
}

void LevelEditor::showWorld() {
  const std::string world = Editing.world.empty() ? kKitWorld : Editing.world;
  // Rebuilds happen on each drag step, so the backdrop is kept unless its name changed or its
  // object is gone.
  if (world_.get() && world == worldShown_) return;
  if (engine::Object* o = world_.get()) o->destroy();
  world_ = SpawnPreview(engine(), world, {0, 0}, 0);
  worldShown_ = world;
}

// Replaces all previews instead of updating them. Their indices do not match those of the pieces,
// since a piece with a run adds three previews, so nothing may look up a piece's preview by its
// index.
void LevelEditor::rebuild() {
  showWorld();
  for (auto& p : previews_)
    if (engine::Object* o = p.get()) o->destroy();
  previews_.clear();
  for (const Piece& p : Editing.pieces) {
    const PieceKind* kind = FindPieceKind(p.kind);
    // A piece of a kind outside the palette is drawn from the template and scale kept in `other`.
    if (!kind) {
      previews_.push_back(SpawnPreview(engine(), p.other.templateName, p.position, p.rotation,
                                       {static_cast<float>(p.other.scaleX), static_cast<float>(p.other.scaleY)}));
      continue;
    }
    previews_.push_back(SpawnPreview(engine(), kind->templateName, p.position, p.rotation, kind->scale));
    if (kind->run) {
      previews_.push_back(SpawnPreview(engine(), "EditorRunEnd", p.runA, 0));
      previews_.push_back(SpawnPreview(engine(), "EditorRunEnd", p.runB, 0));
    }
  }
  engine::Object* marker = engine().find(object().path() + "/Marker");
  if (!marker) return;
  // The selection is an index and may be out of date after an edit, so it is checked against the
  // current count before use.
  const bool shown = selected_ >= 0 && selected_ < static_cast<int>(Editing.pieces.size());
  marker->setActive(shown);
  if (!shown) return;
  const Piece& p = Editing.pieces[selected_];
  engine::Vec2 at = grip_ == Grip::RunA ? p.runA : grip_ == Grip::RunB ? p.runB : p.position;
  marker->setPosition({at.x, at.y, 0});
}

// Without a file there is nothing to write to, and the level lives in memory only. A failure is
// logged and shown in the status line, while the edit itself stays.
void LevelEditor::save() {
  if (EditingFile.empty()) return;
  std::string why;
  if (!MyLevels::Save(EditingFile, Editing, why)) {
    engine::Log::Write("the level could not be saved: " + why);
    status_ = "Could not save the level";
  }
}

// The one way for a button edit to reach the level. An edit that leaves the level equal, such as
// one more shot at the limit of 30, makes no undo step and no write. The status is cleared before
// save(), so that a message from a failed save stays visible.
void LevelEditor::change(const std::function<void(EditorLevel&)>& edit) {
  EditorLevel before = Editing;
  edit(Editing);
  if (Editing == before) return;
  History.changed(before);
  status_.clear();
  save();
  rebuild();
}

void LevelEditor::fieldDown(engine::Vec2 world) {
  status_.clear();
  // The nearest piece (or run end) under the press.
  int best = -1;
  Grip grip = Grip::Piece;
  // Starting at the pick radius leaves out anything 0.7 units away or farther. The comparison is
  // strict, so on a tie the earlier candidate wins, and a piece wins over its own run ends.
  float bestDistance = kPickRadius;
  for (int i = 0; i < static_cast<int>(Editing.pieces.size()); ++i) {
    const Piece& p = Editing.pieces[i];
    auto consider = [&](engine::Vec2 at, Grip g) {
      float d = engine::Distance(at, world);
      if (d < bestDistance) bestDistance = d, best = i, grip = g;
    };
    consider(p.position, Grip::Piece);
    if (const PieceKind* k = FindPieceKind(p.kind); k && k->run) {
      consider(p.runA, Grip::RunA);
      consider(p.runB, Grip::RunB);
    }
  }
  if (best < 0 && !picked_.empty()) {
    // Never null here, because Pick() stores only known kinds or an empty string.
    const PieceKind* kind = FindPieceKind(picked_);
    // A piece with a run counts as three objects, itself and its two ends: with 197 objects a cart
    // still fits (200), with 198 it is refused (201).
    if (static_cast<int>(Editing.toLevel().objects.size()) + (kind->run ? 3 : 1) > kMaxLevelObjects) {
      status_ = "A level holds at most " + std::to_string(kMaxLevelObjects) + " objects";
      return;
    }
    const engine::Vec2 at = snapped(world);
    change([&](EditorLevel& l) {
      // The enemy and the weird thing are one of a kind: placing one moves it.
      auto it = std::find_if(l.pieces.begin(), l.pieces.end(), [&](const Piece& p) { return p.kind == kind->id; });
      if (kind->single && it != l.pieces.end()) {
        it->position = at;
        best = static_cast<int>(it - l.pieces.begin());
        return;
      }
      Piece p = Piece::Of(kind->id, at);
      if (kind->run) p.runA = EditorLevel::Clamp(at - kRunReach), p.runB = EditorLevel::Clamp(at + kRunReach);
      l.pieces.push_back(p);
      best = static_cast<int>(l.pieces.size()) - 1;
    });
    // The edit above set `best` to the placed or moved piece. change() has redrawn with the old
    // selection, so the rebuild below is what brings the marker to the new one.
    selected_ = best;
    grip_ = Grip::Piece;
    // With no drag begun, moving on in the same press leaves the new piece where it was put.
    dragFrom_.reset();
    rebuild();
    return;
  }
  if (best < 0) {
    // Empty field and nothing to place: the press scrolls the view.
    selected_ = -1;
    scrolling_ = true;
    scrollFromY_ = world.y;
    scrollFromView_ = ViewY;
    rebuild();
    return;
  }
  selected_ = best;
  grip_ = grip;
  const Piece& p = Editing.pieces[best];
  const engine::Vec2 at = grip == Grip::RunA ? p.runA : grip == Grip::RunB ? p.runB : p.position;
  // The copy serves fieldUp() as the undo step and tells fieldDrag() that a drag is on. The offset
  // keeps the piece from jumping so that its centre lies under the finger.
  dragFrom_ = Editing;
  dragOffset_ = at - world;
  rebuild();
}

void LevelEditor::fieldDrag(engine::Vec2 world) {
  if (scrolling_) {
    // The world point under the finger stays under it.
    const float viewShift = ViewY - scrollFromView_;
    // The world point moves with the view, so the scroll so far is taken out first. Pressed at y =
    // 5 with the view at 10, a finger now at 4 scrolls to 11. The same finger then reads 5, and 10
    // - (5 - 1 - 5) is 11 again, so the view rests.
    scrollTo(scrollFromView_ - (world.y - viewShift - scrollFromY_));
    return;
  }
  if (!dragFrom_ || selected_ < 0 || selected_ >= static_cast<int>(Editing.pieces.size())) return;
  // Edits the level without change(), so that a whole drag becomes one undo step and one write in
  // fieldUp().
  Piece& p = Editing.pieces[selected_];
  const engine::Vec2 at = snapped(world + dragOffset_);
  // Taken before the position is overwritten, since the run ends must move by the same amount as
  // their cart.
  const engine::Vec2 shift = at - (grip_ == Grip::Piece ? p.position : grip_ == Grip::RunA ? p.runA : p.runB);
  if (grip_ == Grip::Piece) {
    p.position = at;
    p.other.x = at.x, p.other.y = at.y;
    // A cart takes its run along.
    if (const PieceKind* k = FindPieceKind(p.kind); k && k->run)
      p.runA = EditorLevel::Clamp(p.runA + shift), p.runB = EditorLevel::Clamp(p.runB + shift);
  } else if (grip_ == Grip::RunA) {
    p.runA = at;
  } else {
    p.runB = at;
  }
  rebuild();
}

void LevelEditor::fieldUp() {
  scrolling_ = false;
  if (!dragFrom_) return;
  // A press that only selects, or a drag that ends where it began, leaves no undo step and writes
  // nothing.
  if (!(*dragFrom_ == Editing)) {
    History.changed(*dragFrom_);
    save();
  }
  dragFrom_.reset();
}

void LevelEditor::Pick(std::string kind) {
  // Picking the same kind again puts it down, and an unknown kind also clears the choice.
  // fieldDown() relies on this when it looks the kind up.
  picked_ = picked_ == kind || !FindPieceKind(kind) ? "" : kind;
  status_.clear();
}

// Turns by 15 degrees and wraps, so 345 becomes 0. The angle is kept in both the piece and its
// `other`, which must agree. Run ends stay where they are.
void LevelEditor::Rotate() {
  if (selected_ < 0) return;
  change([&](EditorLevel& l) {
    if (selected_ < static_cast<int>(l.pieces.size()))
      l.pieces[selected_].rotation = l.pieces[selected_].other.rotation =
          std::fmod(l.pieces[selected_].rotation + kRotateStep, 360.0f);
  });
}

void LevelEditor::Delete() {
  if (selected_ < 0) return;
  const int index = selected_;
  // Dropped before the edit, because change() redraws and the old index would then mark the piece
  // that moved into the gap.
  selected_ = -1;
  change([&](EditorLevel& l) {
    if (index < static_cast<int>(l.pieces.size())) l.pieces.erase(l.pieces.begin() + index);
  });
  rebuild();
}

// Bypasses change(), which would record the undo as a new step. The selection is dropped because
// the restored level may have other pieces at the same indices.
void LevelEditor::Undo() {
  if (!History.undo(Editing)) return;
  selected_ = -1;
  save();
  rebuild();
}

void LevelEditor::Redo() {
  if (!History.redo(Editing)) return;
  selected_ = -1;
  save();
  rebuild();
}

void LevelEditor::Snap() { snap_ = !snap_; }

namespace {
// Shots and requirements stay where a level can use them.
void Step(int& value, int delta, int min, int max) { value = std::clamp(value + delta, min, max); }
}  // namespace

// At least one shot, whereas the star requirements below may go down to 0.
void LevelEditor::Shots(int d) { change([&](EditorLevel& l) { Step(l.shots, d, 1, kMaxShots); }); }
void LevelEditor::EnemyHp(int d) { change([&](EditorLevel& l) { Step(l.enemyHp, d, 1, kMaxEnemyHitPoints); }); }
void LevelEditor::Platinum(int d) { change([&](EditorLevel& l) { Step(l.platinum, d, 0, kMaxShots); }); }
void LevelEditor::Gold(int d) { change([&](EditorLevel& l) { Step(l.gold, d, 0, kMaxShots); }); }
void LevelEditor::Silver(int d) { change([&](EditorLevel& l) { Step(l.silver, d, 0, kMaxShots); }); }
void LevelEditor::Bronze(int d) { change([&](EditorLevel& l) { Step(l.bronze, d, 0, kMaxShots); }); }

void LevelEditor::World(int step) {
  const auto worlds = Worlds();
  const int n = static_cast<int>(worlds.size());
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (Editing.world == worlds[i].sky) at = i;
  // Adding n before the second remainder keeps backward steps in range: with 5 worlds, -1 from the
  // first gives (-1 + 5) % 5 = 4, the last. A world not in the list counts as the first. The list
  // must not be empty.
  const std::string next = worlds[((at + step) % n + n) % n].sky;
  change([&](EditorLevel& l) { l.world = next; });
}

void LevelEditor::SetName(std::string name) {
  // The cut comes before the blank test, so a name whose first 40 characters are spaces is refused
  // too.
  if (name.size() > kMaxLevelNameChars) name.resize(kMaxLevelNameChars);
  if (name.find_first_not_of(' ') == std::string::npos) return;  // a level keeps a name
  change([&](EditorLevel& l) { l.name = name; });
}

void LevelEditor::EditName() {
  typing_ = true;
  // The callback can run after the editor is gone, so it holds a reference that it checks, not
  // `this`.
  engine::TextEntry::Begin(Editing.name, kTypedNameChars, nullptr, [self = ref<LevelEditor>()](const std::string& name) {
    LevelEditor* editor = self.get();
    if (!editor || !editor->typing_) return;
    editor->typing_ = false;
    editor->SetName(name);
  });
}

void LevelEditor::Settings() {
  if (engine::Object* panel = engine().find(object().path() + "/UI/Settings")) panel->setActive(!panel->activeSelf());
}

void LevelEditor::ScrollUp() { scrollTo(ViewY + kScrollStep); }
void LevelEditor::ScrollDown() { scrollTo(ViewY - kScrollStep); }

void LevelEditor::Test() {
  if (Editing.count("Enemy") == 0) {
    status_ = "Place the enemy first";
    return;
  }
  // Saved first, as the play takes the scene's place. The static level and view height are what
  // the editor finds on its return.
  save();
  PlayLevel(engine(), Editing.toLevel(), EditingFile, /*backToEditor=*/true);
}

void LevelEditor::Back() {
  save();
  // Set before the scene loads, so that the menu opens on the MAKE page.
  game::MenuMater::ActiveScreen = kMakePage;
  engine().loadScene(0);
}

// The strings are the names by which buttons reach these methods, so renaming one breaks the
// buttons that use it.
void LevelEditor::Describe(engine::ClassBuilder<LevelEditor>& c) {
  c.operation("Pick", &LevelEditor::Pick)
      .operation("Rotate", &LevelEditor::Rotate)
      .operation("Delete", &LevelEditor::Delete)
      .operation("Undo", &LevelEditor::Undo)
      .operation("Redo", &LevelEditor::Redo)
      .operation("Snap", &LevelEditor::Snap)
      .operation("Shots", &LevelEditor::Shots)
      .operation("EnemyHp", &LevelEditor::EnemyHp)
      .operation("Platinum", &LevelEditor::Platinum)
      .operation("Gold", &LevelEditor::Gold)
      .operation("Silver", &LevelEditor::Silver)
      .operation("Bronze", &LevelEditor::Bronze)
      .operation("World", &LevelEditor::World)
      .operation("SetName", &LevelEditor::SetName)
      .operation("EditName", &LevelEditor::EditName)
      .operation("Settings", &LevelEditor::Settings)
      .operation("ScrollUp", &LevelEditor::ScrollUp)
      .operation("ScrollDown", &LevelEditor::ScrollDown)
      .operation("Test", &LevelEditor::Test)
      .operation("Back", &LevelEditor::Back);
}

TRICKSHOT_COMPONENT(LevelEditor);

}  // namespace editor
