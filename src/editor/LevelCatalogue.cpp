/*
 * Holds the fixed table of templates a level may place and answers lookups in it. A caller goes
 * from a template's name to its entry with FindPlaceable, then from a "set" key to its kind and
 * range with the entry's setting(). A null at either step means the table has no such thing. The
 * table is const and built once at program start, so the pointers and references handed out stay
 * good while the program runs.
 */
#include "editor/LevelCatalogue.h"

namespace editor {

namespace {

using K = DocumentedSetting::Kind;

// Hit points and gold stay within what a level of the game's own gives.
const std::vector<PlaceableTemplate> kPlaceable = {
    {"Enemy", "Enemy", {{"KillEnemy.StartHP", K::Whole, 1, 50}}},
    {"WoodenCrate", "Wooden crate", {{"WoodenCrateDestoy.GoldAmmount", K::Whole, 0, 100}}},
    {"MetalBox", "Metal crate", {}},
    {"TNT", "TNT", {}},
    {"MetalTNT", "Metal TNT", {{"Case:MetalTNT.HP", K::Whole, 1, 50}}},
    {"Fence", "Fence", {{"FenceDestroy.fenceHP", K::Whole, 1, 50}}},
    {"MetalFence", "Metal fence", {{"Bars:MetalFence.HP", K::Whole, 1, 50}}},
    {"Cactus", "Cactus", {}},
    {"Post", "Post", {}},
    {"Cart",
     "Cart",
     {{"Cart.PointA", K::ObjectName}, {"Cart.PointB", K::ObjectName}, {"Cart.Speed", K::Number, 0, 20}}},
    {"TNTCart",
     "TNT cart",
     {{"Runner:TNTCart.PointA", K::ObjectName},
      {"Runner:TNTCart.PointB", K::ObjectName},
      {"Runner:TNTCart.Speed", K::Number, 0, 20}}},
    {"PointA", "Run start", {}},
    {"PointB", "Run end", {}},
    {"Magnet",
     "Magnet",
     {{"Magnet.Attracting", K::Flag},
      {"RigidBody.kinematic", K::Flag},
      {"RigidBody.mass", K::Number, 0.01, 1000},
      {"RigidBody.linearDamping", K::Number, 0, 100}}},
    {"Switch", "Switch", {}},
    {"TNTSwitch", "TNT switch", {}},
    {"AmmoBox", "Ammo box", {}},
    {"MetalAmmoBox", "Metal ammo box", {}},
    {"GemCrate", "Gem crate", {{"Crate:Gem.GemID", K::Whole, 0, 17}}},
    {"RedGem", "Red gem", {}},
    {"BlueGem", "Blue gem", {}},
    {"GreenGem", "Green gem", {}},
    {"Platform", "Wall or platform", {}},
    {"WeirdThing", "Weird thing", {}},
    {"AlienCart",
     "Alien cart",
     {{"AlienCart.PointA", K::ObjectName},
      {"AlienCart.PointB", K::ObjectName},
      {"AlienCart.Speed", K::Number, 0, 20},
      {"AlienCart.BulletPosition", K::ObjectName}}},
    {"AlienMagnet",
     "Alien magnet",
     {{"Magnet:RigidBody.kinematic", K::Flag}, {"Magnet:RigidBody.mass", K::Number, 0.01, 1000}}},
    {"AlienMetalBox",
     "Alien metal crate",
     {{"AlienMetalBox.PointA", K::ObjectName},
      {"AlienMetalBox.PointB", K::ObjectName},
      {"AlienMetalBox.Destroyable", K::Flag}}},
};

}  // namespace

// Compares the whole key, with case and any part before the colon: for MetalTNT,
// "Case:MetalTNT.HP" is found and "MetalTNT.HP" gives null. A template with an empty settings list
// gives null for every key.
const DocumentedSetting* PlaceableTemplate::setting(const std::string& key) const {
  for (const auto& s : settings)
    if (key == s.key) return &s;
  return nullptr;
}

const std::vector<PlaceableTemplate>& PlaceableTemplates() { return kPlaceable; }

// Matches the template name, not the palette label: "MetalBox" is found, "Metal crate" is not.
// Null for an unknown name, so callers must test the result before asking for a setting.
const PlaceableTemplate* FindPlaceable(const std::string& name) {
  for (const auto& t : kPlaceable)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace editor
