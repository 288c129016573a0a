/*
 * Holds the fixed table of pieces a level can contain and looks them up by id. The id is the key,
 * not the template: Wall and Platform share the template "Platform" and differ in scale, 0.3 by 3
 * against 3 by 0.3.
 */
#include "editor/Palette.h"

#include <algorithm>
#include <iterator>

namespace editor {

namespace {

// Walls and platforms are one template stretched two ways, as the shipped levels use it.
constexpr PieceKind kKinds[] = {
    {"Enemy", "ENEMY", "Enemy", "EnemyRegular", {1, 1}, true},
    {"Crate", "CRATE", "WoodenCrate", "WoodenCrate"},
    {"MetalCrate", "METAL", "MetalBox", "MetalBox"},
    {"TNT", "TNT", "TNT", "TNT"},
    {"MetalTNT", "METAL TNT", "MetalTNT", "MetalTNT"},
    {"Fence", "FENCE", "Fence", "Fence"},
    {"MetalFence", "GATE", "MetalFence", "MetalFence"},
    {"Cactus", "CACTUS", "Cactus", "Cactus"},
    {"Post", "POST", "Post", "Post"},
    {"Cart", "CART", "Cart", "Cart", {1, 1}, false, true, "Cart.PointA", "Cart.PointB"},
    {"TNTCart", "TNT CART", "TNTCart", "TNTCart", {1, 1}, false, true, "Runner:TNTCart.PointA", "Runner:TNTCart.PointB"},
    {"Magnet", "MAGNET", "Magnet", "Magnet"},
    {"Switch", "SWITCH", "Switch", "SwitchRed"},
    {"AmmoBox", "AMMO", "AmmoBox", "AmmoBox"},
    {"GemCrate", "GEM", "GemCrate", "GemCrate"},
    {"Wall", "WALL", "Platform", "Platform", {0.3f, 3}},
    {"Platform", "PLATFORM", "Platform", "Platform", {3, 0.3f}},
    {"Weird", "WEIRD", "WeirdThing", "WeirdThing", {1, 1}, true},
};

}  // namespace

std::span<const PieceKind> PieceKinds() { return kKinds; }

// Compares the id exactly, case included, and returns nullptr for an unknown one, so callers must
// check. The pointer leads into the static table: it stays valid and must not be freed.
const PieceKind* FindPieceKind(const std::string& id) {
  auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const PieceKind& k) { return id == k.id; });
  return it == std::end(kKinds) ? nullptr : &*it;
}

}  // namespace editor
