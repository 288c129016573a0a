/*
 * Turns the editor's pieces into the objects of a level file's Level and back. Going out, each
 * palette piece becomes a named object, and a cart also gets two end objects that it refers to by
 * name; coming in, those ends are folded back into their cart. Objects that fit no palette kind
 * are carried whole in both directions, so editing the rest does not lose them.
 */
#include "editor/EditorLevel.h"

#include <algorithm>
#include <map>

#include "editor/Palette.h"

namespace editor {

// The table is static, so the span stays valid after the return; its first entry lets FindWorld
// find the empty name too.
std::span<const World> Worlds() {
  static constexpr World kWorlds[] = {{"", "DESERT"},          {"WorldSpace", "SPACE"}, {"WorldCanyon", "CANYON"},
                                       {"WorldDusk", "DUSK"},   {"WorldNight", "NIGHT"}, {"WorldStorm", "STORM"},
                                       {"WorldMine", "MINE"}};
  return kWorlds;
}

const World* FindWorld(const std::string& sky) {
  for (const World& w : Worlds())
    if (sky == w.sky) return &w;
  return nullptr;
}

engine::Vec2 EditorLevel::Clamp(engine::Vec2 p) {
  return {std::clamp(p.x, kMinX, kMaxX), std::clamp(p.y, kMinY, kMaxY)};
}

int EditorLevel::count(const std::string& kind) const {
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.kind == kind; }));
}

EditorLevel EditorLevel::Starter() {
  EditorLevel l;
  l.pieces.push_back(Piece::Of("Enemy", {0, 4.5f}));
  l.pieces.push_back(Piece::Of("Crate", {2.5f, 2}));
  l.pieces.push_back(Piece::Of("Weird", {-2.5f, 2}));
  return l;
}

Level EditorLevel::toLevel() const {
  Level l;
  l.name = name;
  l.world = world;
  l.shots = shots;
  l.enemyHitPoints = enemyHp;
  l.platinum = platinum, l.gold = gold, l.silver = silver, l.bronze = bronze;
  int index = 0;
  for (const Piece& p : pieces) {
    const PieceKind* kind = FindPieceKind(p.kind);
    // A piece outside the palette goes back untouched and does not use up a number.
    if (!kind) {
      l.objects.push_back(p.other);
      continue;
    }
    ++index;
    PlacedObject o;
    o.templateName = kind->templateName;
    // The number is the piece's place among the palette pieces, so a crate in second place is
    // "Crate 2". The enemy and the weird thing have fixed names, so a second of either gives a
    // duplicate name, which CheckLevel refuses.
    o.name = p.kind == "Enemy" ? "Enemy" : p.kind == "Weird" ? "Weird Thing" : p.kind + " " + std::to_string(index);
    o.x = p.position.x, o.y = p.position.y;
    o.rotation = p.rotation;
    o.scaleX = kind->scale.x, o.scaleY = kind->scale.y;
    if (kind->run) {
      PlacedObject a, b;
      a.templateName = "PointA", a.name = o.name + " A", a.x = p.runA.x, a.y = p.runA.y;
      b.templateName = "PointB", b.name = o.name + " B", b.x = p.runB.x, b.y = p.runB.y;
      o.set[kind->runA] = a.name;
      o.set[kind->runB] = b.name;
      l.objects.push_back(a);
      l.objects.push_back(b);
    }
    l.objects.push_back(o);
  }
  return l;
}

EditorLevel EditorLevel::FromLevel(const Level& level) {
  EditorLevel e;
  e.name = level.name;
  e.world = level.world;
  e.shots = level.shots;
  e.enemyHp = level.enemyHitPoints;
  e.platinum = level.platinum, e.gold = level.gold, e.silver = level.silver, e.bronze = level.bronze;
  std::map<std::string, engine::Vec2> places;
  for (const PlacedObject& o : level.objects) places[o.name] = {static_cast<float>(o.x), static_cast<float>(o.y)};
  // Run ends go with their cart; any other object is a piece of its own.
  std::map<std::string, bool> runEnds;
  // Collected in a pass of its own, because toLevel lists the ends ahead of their cart.
  for (const PlacedObject& o : level.objects)
    for (const PieceKind& k : PieceKinds())
      if (k.run && o.templateName == k.templateName)
        for (const char* key : {k.runA, k.runB})
          if (o.set.contains(key) && o.set[key].is_string()) runEnds[o.set[key].get<std::string>()] = true;
  for (const PlacedObject& o : level.objects) {
    if (runEnds.count(o.name)) continue;
    // The kind of this template (walls and platforms are one template, told apart by their stretch).
    const PieceKind* kind = nullptr;
    // Of kinds sharing a template the nearest x stretch wins, the first on a tie; plain then asks
    // for an exact match.
    for (const PieceKind& k : PieceKinds())
      if (o.templateName == k.templateName &&
          (!kind || std::abs(o.scaleX - k.scale.x) < std::abs(o.scaleX - kind->scale.x)))
        kind = &k;
    const bool plain = kind && (kind->scale == engine::Vec2{static_cast<float>(o.scaleX), static_cast<float>(o.scaleY)}) &&
                       (kind->run || o.set.empty() || o.templateName == "Enemy");
    Piece p = Piece::Of(plain ? kind->id : "", {static_cast<float>(o.x), static_cast<float>(o.y)});
    p.rotation = static_cast<float>(o.rotation);
    if (!plain) {
      p.other = o;
    } else if (kind->run) {
      // A run end that is not given falls on the cart itself.
      auto end = [&](const char* key) {
        return o.set.contains(key) && o.set[key].is_string() ? places[o.set[key].get<std::string>()] : p.position;
      };
      p.runA = end(kind->runA), p.runB = end(kind->runB);
    }
    e.pieces.push_back(p);
  }
  return e;
}

}  // namespace editor
