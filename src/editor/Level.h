// A level made in the editor, or someone else's: its settings and the
// templates it places. It comes from and goes to a scene document of the
// content's format (see SceneFromLevel), and is checked as outside input:
// only placeable templates with their documented settings (LevelCatalogue.h),
// at most kMaxLevelObjects objects, positions within the level's reach, every
// number finite and in its range. Needs no engine: the share-code fuzzer links it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace editor {

using Json = nlohmann::json;

inline constexpr int kMaxLevelObjects = 200;  // placed objects, the enemy included
inline constexpr int kMaxShots = 30;
inline constexpr int kMaxEnemyHitPoints = 50;
inline constexpr size_t kMaxLevelNameChars = 40;
inline constexpr size_t kMaxObjectNameChars = 48;
// The level's reach in world units: a player's level fits the view's width
// (the camera shows about 9 units across) and climbs at most 60 units.
inline constexpr double kReachMinX = -8, kReachMaxX = 8, kReachMinY = -8, kReachMaxY = 60;
inline constexpr double kMinObjectScale = 0.05, kMaxObjectScale = 20;
// The names the kit and the master take in the scene.
inline constexpr const char* kKitName = "Level";
inline constexpr const char* kMasterName = "Master";

// One placed template with the settings it is given.
struct PlacedObject {
  std::string templateName;
  std::string name;  // unique in the level
  double x = 0, y = 0;
  double rotation = 0;  // degrees, counter-clockwise
  double scaleX = 1, scaleY = 1;
  Json set = Json::object();  // documented "set" keys only
  bool operator==(const PlacedObject&) const = default;
};

struct Level {
  std::string name = "My level";  // the title card's
  std::string world;              // a world template's name (WorldCanyon); empty: the kit's own
  int shots = 3;
  // Shots left for each star tier, as the level master grades them (0 to
  // kMaxShots: ammunition boxes may give more shots than the level starts with).
  int platinum = 2, gold = 1, silver = 0, bronze = 0;
  int enemyHitPoints = 1;
  std::vector<PlacedObject> objects;  // exactly one "Enemy" among them
  bool operator==(const Level&) const = default;
};

// Nothing when the level is sound, else one line naming what is wrong.
std::optional<std::string> CheckLevel(const Level& level);

// Reads a scene document shaped as the game's own levels are (the LevelKit
// instance "Level", a "Master" with LevelMaster2, then template instances;
// optional top-level "name" and "world"), checked by CheckLevel. The master's
// level number, crate count, gem id and weird thing, and the kit's next level,
// are the game's own business and are not kept (see SceneFromLevel). A level
// without a name of its own takes `defaultName`.
std::optional<Level> LevelFromScene(const Json& scene, std::string& error, const std::string& defaultName = "My level");

// The scene the game plays, and a level file holds: the kit (shots, title,
// backdrop; its win screen's Next leads to the menu), the master (the tier
// requirements, level number 0, the crates counted from the WoodenCrate
// objects, the first WeirdThing as its weird thing) and the objects.
Json SceneFromLevel(const Level& level);

// The level's world, when it names one: a World* template of the content.
bool IsBackdropName(const std::string& world);

}  // namespace editor
