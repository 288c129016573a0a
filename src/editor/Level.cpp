/*
 * Converts between a level's JSON scene and the Level struct, and checks what a level may hold.
 * Reading walks the scene's objects, takes the settings out of the kit and the master, collects
 * the placed objects and ends in Check, which CheckLevel also runs on a Level built elsewhere. The
 * helpers throw Fail at the first problem, and the public entry points CheckLevel and
 * LevelFromScene turn that into a message. SceneFromLevel goes the other way without checking, and
 * derives the kit and master entries from the Level.
 */
#include "editor/Level.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "editor/LevelCatalogue.h"

namespace editor {

namespace {

// The kit's settings a level gives, as the game's levels give them.
constexpr const char* kShotsKey = "UI/AmmoHud:AmmoCount.AmmoLevel";
constexpr const char* kEnemyKey = "Camera Target:CameraFollow.EnemyPosition";
constexpr const char* kNextKey = "UI/WinScreen/Next:LoadLevel.LevelID";
constexpr const char* kTitleKey = "Camera Rig/Main Camera:LevelOverview.Title";
constexpr const char* kBackdropKey = "World:LevelWorld.Backdrop";
// Read moves this from the enemy's object into Level::enemyHitPoints, and SceneFromLevel puts it
// back.
constexpr const char* kHitPointsKey = "KillEnemy.StartHP";
constexpr const char* kEnemyTemplate = "Enemy";

std::string Quoted(const std::string& s) {
  // Outside text is cut short and kept printable in a message.
  std::string out;
  for (char c : s.substr(0, 48)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  return "\"" + out + (s.size() > 48 ? "...\"" : "\"");
}

// Bytes from 0x80 up pass, so UTF-8 names are accepted. An empty text passes too, which is why
// Check tests for that first.
bool Printable(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

// One failure ends a read: the first line says it all.
struct Fail {
  // Thrown by the checks below and caught in CheckLevel and LevelFromScene; it does not derive
  // from std::exception, so a handler for that would miss it.
  std::string what;
};

// Takes a Json so that Check can pass plain ints and the readers can pass file values. A number
// written as 3.0 is refused, since it parses as floating point. Both limits must fit an int, as
// the result is narrowed to one.
int Whole(const Json& v, long min, long max, const std::string& what) {
  if (!v.is_number_integer()) throw Fail{what + ": expected a whole number"};
  const long n = v.get<long>();
  if (n < min || n > max)
    throw Fail{what + ": " + std::to_string(n) + " is outside " + std::to_string(min) + " to " + std::to_string(max)};
  return static_cast<int>(n);
}

double Number(const Json& v, double min, double max, const std::string& what) {
  if (!v.is_number()) throw Fail{what + ": expected a number"};
  const double d = v.get<double>();
  // The finite test is needed for NaN, which would slip past both comparisons.
  if (!std::isfinite(d) || d < min || d > max) {
    char range[96];
    std::snprintf(range, sizeof range, ": %g is outside %g to %g", d, min, max);
    throw Fail{what + range};
  }
  return d;
}

std::string Text(const Json& v, const std::string& what) {
  if (!v.is_string()) throw Fail{what + ": expected text"};
  return v.get<std::string>();
}

// Makes a misspelt key an error instead of dropping it silently. The node must already be known to
// be an object, because key() has no meaning on an array.
void OnlyKeys(const Json& node, std::initializer_list<const char*> keys, const std::string& what) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
      throw Fail{what + ": " + Quoted(it.key()) + " is not allowed in a level"};
}

void CheckSetting(const DocumentedSetting& s, const Json& v, const std::string& what,
                  const std::set<std::string>& names) {
  using K = DocumentedSetting::Kind;
  switch (s.kind) {
    case K::Whole:
      Whole(v, static_cast<long>(s.min), static_cast<long>(s.max), what);
      break;
    case K::Number:
      Number(v, s.min, s.max, what);
      break;
    case K::Flag:
      if (!v.is_boolean()) throw Fail{what + ": expected true or false"};
      break;
    case K::ObjectName:
      if (!v.is_string() || !names.count(v.get<std::string>()))
        throw Fail{what + ": expected the name of another object of the level"};
      break;
  }
}

// Works on the finished Level, so levels read from a scene and levels built in code meet the same
// limits. The first broken rule throws.
void Check(const Level& level) {
  // size() counts bytes, so a letter outside ASCII uses up two or more of the allowed characters
  // in UTF-8.
  if (level.name.empty() || level.name.size() > kMaxLevelNameChars || !Printable(level.name))
    throw Fail{"name: a level's name is 1 to " + std::to_string(kMaxLevelNameChars) + " printable characters"};
  if (!level.world.empty() && !IsBackdropName(level.world)) throw Fail{"world: no backdrop named " + Quoted(level.world)};
  Whole(level.shots, 1, kMaxShots, "shots");
  Whole(level.platinum, 0, kMaxShots, "platinum requirement");
  Whole(level.gold, 0, kMaxShots, "gold requirement");
  Whole(level.silver, 0, kMaxShots, "silver requirement");
  Whole(level.bronze, 0, kMaxShots, "bronze requirement");
  Whole(level.enemyHitPoints, 1, kMaxEnemyHitPoints, "enemy hit points");
  if (level.objects.size() > static_cast<size_t>(kMaxLevelObjects))
    throw Fail{"objects: " + std::to_string(level.objects.size()) + " objects, a level holds at most " +
               std::to_string(kMaxLevelObjects)};
  // All names are gathered before any object's setting is checked, since an ObjectName setting may
  // refer to an object further down.
  std::set<std::string> names;
  int enemies = 0;
  for (const PlacedObject& o : level.objects) {
    if (o.name.empty() || o.name.size() > kMaxObjectNameChars || !Printable(o.name) ||
        o.name.find('/') != std::string::npos)
      throw Fail{"object " + Quoted(o.name) + ": a name is 1 to " + std::to_string(kMaxObjectNameChars) +
                 " printable characters without \"/\""};
    if (o.name == kKitName || o.name == kMasterName) throw Fail{"object " + Quoted(o.name) + ": the name is the game's own"};
    if (!names.insert(o.name).second) throw Fail{"object " + Quoted(o.name) + ": two objects share the name"};
    enemies += o.templateName == kEnemyTemplate;
  }
  if (enemies != 1) throw Fail{"objects: a level has exactly one Enemy, this one has " + std::to_string(enemies)};
  for (const PlacedObject& o : level.objects) {
    const std::string what = o.name;
    const PlaceableTemplate* t = FindPlaceable(o.templateName);
    if (!t) throw Fail{what + ": template " + Quoted(o.templateName) + " is not one a level may place"};
    Number(o.x, kReachMinX, kReachMaxX, what + ": position x");
    Number(o.y, kReachMinY, kReachMaxY, what + ": position y");
    Number(o.rotation, -360, 360, what + ": rotation");
    Number(o.scaleX, kMinObjectScale, kMaxObjectScale, what + ": scale x");
    Number(o.scaleY, kMinObjectScale, kMaxObjectScale, what + ": scale y");
    if (!o.set.is_object()) throw Fail{what + ": set: expected an object"};
    for (auto it = o.set.begin(); it != o.set.end(); ++it) {
      const DocumentedSetting* s = t->setting(it.key());
      if (!s) throw Fail{what + ": set." + it.key() + ": not a setting a level may give a " + t->name};
      CheckSetting(*s, it.value(), what + ": set." + it.key(), names);
    }
  }
}

PlacedObject ReadPlaced(const Json& node, const std::string& what) {
  OnlyKeys(node, {"template", "name", "position", "rotation", "scale", "set", "note"}, what);
  PlacedObject o;
  // Present for sure: Read sends only nodes here whose template is not null.
  o.templateName = Text(node["template"], what + ": template");
  // Two unnamed objects of one template get the same name, and Check then refuses the level.
  o.name = node.contains("name") ? Text(node["name"], what + ": name") : o.templateName;
  const std::string here = o.name;
  if (node.contains("position")) {
    const Json& p = node["position"];
    if (!p.is_array() || p.size() != 2) throw Fail{here + ": position: expected [x, y]"};
    // The 1e300 limits let through practically every finite number; Check applies the real range
    // later.
    o.x = Number(p[0], -1e300, 1e300, here + ": position x");
    o.y = Number(p[1], -1e300, 1e300, here + ": position y");
  }
  if (node.contains("rotation")) o.rotation = Number(node["rotation"], -1e300, 1e300, here + ": rotation");
  if (node.contains("scale")) {
    const Json& s = node["scale"];
    if (s.is_number()) {
      o.scaleX = o.scaleY = Number(s, -1e300, 1e300, here + ": scale");
    } else if (s.is_array() && s.size() == 2) {
      o.scaleX = Number(s[0], -1e300, 1e300, here + ": scale x");
      o.scaleY = Number(s[1], -1e300, 1e300, here + ": scale y");
    } else {
      throw Fail{here + ": scale: expected a number or [x, y]"};
    }
  }
  if (node.contains("set")) {
    if (!node["set"].is_object()) throw Fail{here + ": set: expected an object"};
    o.set = node["set"];
  }
  return o;
}

// Settings that are not given keep what the level already holds. The enemy's name goes out through
// enemyName, because the enemy itself may not have been read yet.
void ReadKit(const Json& node, Level& level, std::string& enemyName) {
  OnlyKeys(node, {"template", "name", "set", "note"}, kKitName);
  if (!node.contains("set")) return;
  const Json& set = node["set"];
  if (!set.is_object()) throw Fail{std::string(kKitName) + ": set: expected an object"};
  for (auto it = set.begin(); it != set.end(); ++it) {
    const std::string what = std::string(kKitName) + ": set." + it.key();
    // Next is range-checked and then dropped: SceneFromLevel writes 0 there whatever was read.
    if (it.key() == kShotsKey) level.shots = Whole(it.value(), 1, kMaxShots, what);
    else if (it.key() == kEnemyKey) enemyName = Text(it.value(), what);
    else if (it.key() == kNextKey) Whole(it.value(), 0, 99, what);
    else if (it.key() == kTitleKey) level.name = Text(it.value(), what);
    else if (it.key() == kBackdropKey) level.world = Text(it.value(), what);
    else throw Fail{what + ": not a setting a level may give the kit"};
  }
}

void ReadMaster(const Json& node, Level& level) {
  const std::string who = kMasterName;
  OnlyKeys(node, {"name", "components", "note"}, who);
  const Json& components = node["components"];
  if (!components.is_array() || components.size() != 1 || !components[0].is_object() ||
      components[0].value("type", Json()) != "LevelMaster2")
    throw Fail{who + ": components: a level's master is one LevelMaster2"};
  const Json& m = components[0];
  for (auto it = m.begin(); it != m.end(); ++it) {
    const std::string what = who + ": LevelMaster2." + it.key();
    const std::string& k = it.key();
    if (k == "type" || k == "note") continue;
    // Only the four star requirements are kept. LevelNumber, GemID, Crates and Weird are checked
    // and dropped, and SceneFromLevel fills them in anew, the crate count from the objects.
    if (k == "PlatRequirement") level.platinum = Whole(it.value(), 0, kMaxShots, what);
    else if (k == "GoldReqRequirement") level.gold = Whole(it.value(), 0, kMaxShots, what);
    else if (k == "SilverRequirement") level.silver = Whole(it.value(), 0, kMaxShots, what);
    else if (k == "BronzeRequirement") level.bronze = Whole(it.value(), 0, kMaxShots, what);
    else if (k == "LevelNumber" || k == "GemID") Whole(it.value(), 0, 99, what);
    else if (k == "Crates") Whole(it.value(), 0, kMaxLevelObjects, what);
    else if (k == "Weird") Text(it.value(), what);
    else throw Fail{what + ": not a setting a level may give its master"};
  }
}

// Kit, master and objects may come in any order, so what depends on several of them waits until
// the loop is done.
Level Read(const Json& scene, const std::string& defaultName) {
  if (!scene.is_object()) throw Fail{"a level is a JSON object {\"objects\": [...]}"};
  OnlyKeys(scene, {"objects", "name", "world", "note"}, "level");
  const Json& objects = scene.contains("objects") ? scene["objects"] : Json();
  if (!objects.is_array()) throw Fail{"objects: expected an array"};
  // The kit and the master come on top of the placed objects.
  if (objects.size() > static_cast<size_t>(kMaxLevelObjects) + 2)
    throw Fail{"objects: " + std::to_string(objects.size()) + " objects, a level holds at most " +
               std::to_string(kMaxLevelObjects)};
  Level level;
  // Emptied so that a name still empty after the loop means none was given, and defaultName can
  // step in.
  level.name.clear();
  bool kit = false, master = false;
  std::string enemyName;
  for (size_t i = 0; i < objects.size(); ++i) {
    const Json& node = objects[i];
    const std::string what = "objects[" + std::to_string(i) + "]";
    if (!node.is_object()) throw Fail{what + ": expected an object"};
    // A missing template and an explicit null come out the same here, and only the master may have
    // none.
    const Json tmpl = node.value("template", Json());
    if (tmpl == "LevelKit") {
      if (kit || node.value("name", Json()) != kKitName) throw Fail{what + ": one LevelKit, named \"Level\""};
      kit = true;
      ReadKit(node, level, enemyName);
    } else if (tmpl.is_null() && node.value("name", Json()) == kMasterName) {
      if (master) throw Fail{what + ": two masters"};
      master = true;
      ReadMaster(node, level);
    } else if (tmpl.is_null()) {
      throw Fail{what + ": a level places templates only"};
    } else {
      level.objects.push_back(ReadPlaced(node, what));
    }
  }
  if (!kit) throw Fail{"objects: no LevelKit named \"Level\""};
  if (!master) throw Fail{"objects: no \"Master\" with a LevelMaster2"};
  // Read after the loop so that the top-level name and world win over the kit's Title and
  // Backdrop.
  if (scene.contains("name")) level.name = Text(scene["name"], "name");
  if (scene.contains("world")) level.world = Text(scene["world"], "world");
  if (level.name.empty()) level.name = defaultName.substr(0, kMaxLevelNameChars);
  // The enemy's hit points are the level's setting.
  for (PlacedObject& o : level.objects)
    if (o.templateName == kEnemyTemplate && o.set.contains(kHitPointsKey)) {
      // Moved, not copied, so the level holds one value. With several enemies the last would
      // count, but Check refuses such a level.
      level.enemyHitPoints = Whole(o.set[kHitPointsKey], 1, kMaxEnemyHitPoints, o.name + ": set." + kHitPointsKey);
      o.set.erase(kHitPointsKey);
    }
  if (!enemyName.empty()) {
    auto enemy = std::find_if(level.objects.begin(), level.objects.end(),
                              [](const PlacedObject& o) { return o.templateName == kEnemyTemplate; });
    // A scene without an enemy passes here and is refused by Check, which counts them.
    if (enemy != level.objects.end() && enemy->name != enemyName)
      throw Fail{std::string(kKitName) + ": set." + kEnemyKey + ": expected the enemy's name " + Quoted(enemy->name)};
  }
  Check(level);
  return level;
}

// Equal factors become one number, 1.5 and 1.5 giving 1.5; ReadPlaced takes both forms.
Json Scale(double x, double y) { return x == y ? Json(x) : Json::array({x, y}); }

}  // namespace

// Tests the form only, not whether such a template exists: "WorldSpace" passes, "World" fails for
// want of a sixth character. The cast keeps isalnum defined for bytes above 0x7f.
bool IsBackdropName(const std::string& world) {
  return world.size() > 5 && world.size() <= kMaxObjectNameChars && world.starts_with("World") &&
         std::all_of(world.begin(), world.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::optional<std::string> CheckLevel(const Level& level) {
  try {
    Check(level);
    return std::nullopt;
  } catch (const Fail& f) {
    return f.what;
  }
}

std::optional<Level> LevelFromScene(const Json& scene, std::string& error, const std::string& defaultName) {
  try {
    return Read(scene, defaultName);
  } catch (const Fail& f) {
    error = f.what;
    return std::nullopt;
  }
}

// Takes the Level as it is, so one that breaks the rules can still give a scene. With several
// enemies or weird things the first one is named.
Json SceneFromLevel(const Level& level) {
  std::string enemy, weird;
  int crates = 0;
  for (const PlacedObject& o : level.objects) {
    if (o.templateName == kEnemyTemplate && enemy.empty()) enemy = o.name;
    if (o.templateName == "WeirdThing" && weird.empty()) weird = o.name;
    crates += o.templateName == "WoodenCrate";
  }
  Json kitSet = {{kShotsKey, level.shots}, {kEnemyKey, enemy}, {kNextKey, 0}, {kTitleKey, level.name}};
  if (!level.world.empty()) kitSet[kBackdropKey] = level.world;
  Json master = {{"type", "LevelMaster2"},          {"LevelNumber", 0},
                 {"Crates", crates},                {"GemID", 0},
                 {"PlatRequirement", level.platinum}, {"GoldReqRequirement", level.gold},
                 {"SilverRequirement", level.silver}, {"BronzeRequirement", level.bronze}};
  if (!weird.empty()) master["Weird"] = weird;
  Json objects = Json::array({{{"template", "LevelKit"}, {"name", kKitName}, {"set", kitSet}},
                              {{"name", kMasterName}, {"components", Json::array({master})}}});
  for (const PlacedObject& o : level.objects) {
    Json node = {{"template", o.templateName}, {"name", o.name}, {"position", {o.x, o.y}}};
    // A rotation of 0 and a scale of 1 are left out; ReadPlaced then keeps PlacedObject's starting
    // values, so those must agree for a round trip.
    if (o.rotation != 0) node["rotation"] = o.rotation;
    if (o.scaleX != 1 || o.scaleY != 1) node["scale"] = Scale(o.scaleX, o.scaleY);
    // A copy, so adding the hit points leaves the level's own object unchanged; a set that is no
    // object counts as empty.
    Json set = o.set.is_object() ? o.set : Json::object();
    if (o.templateName == kEnemyTemplate) set[kHitPointsKey] = level.enemyHitPoints;
    if (!set.empty()) node["set"] = set;
    objects.push_back(node);
  }
  Json scene = {{"name", level.name}, {"objects", objects}};
  // The world is written here and in the kit, and left out of both when empty.
  if (!level.world.empty()) scene["world"] = level.world;
  return scene;
}

}  // namespace editor
