// The level editor: the level at its own scale with the gun in its place, a
// palette of pieces, and tools to place, drag, rotate, delete, undo and redo,
// snap to a grid, and set the shots, star requirements, the enemy's hit
// points, the name and the world. Touch and mouse alike: a press on the
// field picks up the piece under it (or places the palette's piece there, or
// scrolls the view), a drag moves it. Every change is saved to its file at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/EditHistory.h"
#include "editor/EditorLevel.h"
#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/ui/PointerListener.h"

namespace engine {
class Text;
}

namespace editor {

class LevelProver;

class LevelEditor : public engine::Component, public engine::PointerListener {
 public:
  static constexpr float kGrid = 0.25f;     // world units
  static constexpr float kRotateStep = 15;  // degrees
  static constexpr float kPickRadius = 0.7f;
  static constexpr float kScrollStep = 6;   // world units per tap of an arrow

  // The level being edited and its file, kept across the test plays.
  static inline EditorLevel Editing = EditorLevel::Starter();
  static inline std::string EditingFile;
  static inline EditHistory History;
  static inline float ViewY = -0.8f;  // the view's centre, kept across a test play

  // Starts editing a level (the menu's New level and my levels).
  static void Begin(const EditorLevel& level, const std::string& file);

  ~LevelEditor() override;
  void start() override;
  void frame() override;
  void fieldDown(engine::Vec2 world) override;
  void fieldDrag(engine::Vec2 world) override;
  void fieldUp() override;

  // Bound to the editor's buttons.
  void Pick(std::string kind);
  void Rotate();
  void Delete();
  void Undo();
  void Redo();
  void Snap();
  void Shots(int delta);
  void EnemyHp(int delta);
  void Platinum(int delta);
  void Gold(int delta);
  void Silver(int delta);
  void Bronze(int delta);
  void World(int step);
  void SetName(std::string name);
  // Starts typing the level's name (the name field's button).
  void EditName();
  void Settings();
  void ScrollUp();
  void ScrollDown();
  void Test();
  void Back();

  bool snapping() const { return snap_; }
  int selected() const { return selected_; }

  static void Describe(engine::ClassBuilder<LevelEditor>& c);

 private:
  // Which part of a piece a press took: the piece or one end of its run.
  enum class Grip { Piece, RunA, RunB };

  void change(const std::function<void(EditorLevel&)>& edit);
  void save();
  void rebuild();
  void showWorld();
  void showValues();
  void setText(const std::string& path, const std::string& text);
  engine::Vec2 snapped(engine::Vec2 p) const;
  void scrollTo(float y);

  std::vector<engine::ObjectRef> previews_;
  engine::ObjectRef world_;  // the chosen world's backdrop
  std::string worldShown_;
  std::string picked_;  // the palette's piece a press on empty field places
  int selected_ = -1;
  Grip grip_ = Grip::Piece;
  bool snap_ = true;
  // A drag under way: the level before it, and where it took hold.
  std::optional<EditorLevel> dragFrom_;
  engine::Vec2 dragOffset_;
  bool scrolling_ = false;
  float scrollFromY_ = 0, scrollFromView_ = 0;
  std::string status_;
  bool hinted_ = false;  // a piece was picked: the first hint has done its work
  bool typing_ = false;  // the name is being typed
};

}  // namespace editor
