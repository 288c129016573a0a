// A level as the editor holds it while it is edited: the level's settings
// and its pieces, each a palette kind at a place, carts with their run ends
// beside them (in the level file they are objects of their own). It goes to
// and comes from the level file's Level (Level.h), which reads and writes the
// files and codes and checks them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/Level.h"
#include "platform/Math.h"

namespace editor {

struct Piece {
  std::string kind;  // a PieceKind id; "" for a template the palette has not (kept as it came)
  engine::Vec2 position;
  float rotation = 0;       // degrees
  engine::Vec2 runA, runB;  // world places of a cart's run ends
  PlacedObject other;       // the object itself, for a piece of no palette kind
  bool operator==(const Piece&) const = default;
  static Piece Of(std::string kind, engine::Vec2 at) {
    Piece p;
    p.kind = std::move(kind);
    p.position = at;
    return p;
  }
};

// A world a level can be in (its backdrop, ground and music).
struct World {
  const char* sky;  // a World* template, as the level file names it; "" is the LevelKit's own
  const char* label;
};
std::span<const World> Worlds();
const World* FindWorld(const std::string& sky);

struct EditorLevel {
  // Where pieces may go: the play field between the LevelKit's walls, from
  // the ground up to below its top zone.
  static constexpr float kMinX = -4.4f, kMaxX = 4.4f, kMinY = -5.0f, kMaxY = 40.0f;

  std::string name = "My level";
  std::string world;
  int shots = 3;
  int enemyHp = 1;
  // Shots left for each star: platinum at least, gold and silver exactly, bronze at most.
  int platinum = 2, gold = 1, silver = 1, bronze = 0;
  std::vector<Piece> pieces;

  bool operator==(const EditorLevel&) const = default;

  // A new level: the enemy above the gun, a crate and the weird thing.
  static EditorLevel Starter();
  Level toLevel() const;
  static EditorLevel FromLevel(const Level& level);
  // The scene this level plays as.
  Json toScene() const { return SceneFromLevel(toLevel()); }

  int count(const std::string& kind) const;
  static engine::Vec2 Clamp(engine::Vec2 p);
};

}  // namespace editor
