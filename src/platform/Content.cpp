/*
 * Reads the content folder into tables of JSON by name and answers lookups in them. loadFolder()
 * takes the scene list first, then templates, sprites, sounds and physics layers; a file or entry
 * it cannot use adds a message to errors_ and reading goes on with the rest. The find functions
 * hand out pointers into the maps, which stay valid while more entries are added because std::map
 * does not move its nodes.
 */
#include "platform/Content.h"

#include <algorithm>
#include <filesystem>

#include "platform/sound/Synth.h"

namespace engine {

namespace fs = std::filesystem;

// A table of named entries, `file` from the content folder; each entry remembers its file.
static void ReadNamedTable(const std::string& folder, const std::string& file, std::map<std::string, Json>& into,
                           std::map<std::string, std::string>& files, std::vector<std::string>& errors) {
  const std::string path = folder + "/" + file;
  // A missing table is no error, as the entries may sit in a folder of tables instead.
  if (!fs::exists(path)) return;
  std::string err;
  auto j = ReadJsonFile(path, err);
  if (!j) {
    errors.push_back(err);
    return;
  }
  if (!j->is_object()) {
    errors.push_back(path + ": expected an object of named entries");
    return;
  }
  for (auto it = j->begin(); it != j->end(); ++it) {
    // A name met again replaces the earlier entry, and its file with it: "Spark" in both
    // sprites.json and sprites/fx.json ends up as the one from sprites/fx.json.
    into[it.key()] = std::move(it.value());
    files[it.key()] = file;
  }
}

// The .json files of a folder in name order; none when there is no such folder.
static std::vector<fs::path> JsonFilesIn(const std::string& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting makes it repeatable which table wins when two
  // share a name.
  std::sort(files.begin(), files.end());
  return files;
}

void Content::loadFolder(const std::string& folder) {
  folder_ = folder;
  std::string err;
  const std::string scenesFile = folder + "/scenes.json";
  if (fs::exists(scenesFile)) {
    if (auto j = ReadJsonFile(scenesFile, err)) {
      // Both {"scenes": [...]} and a bare array are accepted.
      const Json& list = j->is_object() && j->contains("scenes") ? (*j)["scenes"] : *j;
      if (!list.is_array()) errors_.push_back(scenesFile + ": expected {\"scenes\": [file, ...]}");
      else
        for (const auto& s : list) {
          if (s.is_string()) scenes_.push_back(s.get<std::string>());
          else errors_.push_back(scenesFile + ": scene " + std::to_string(scenes_.size()) + ": expected a file name");
        }
    } else {
      errors_.push_back(err);
    }
  }
  // A template is named by its file without the extension: templates/Crate.json becomes "Crate".
  for (const auto& p : JsonFilesIn(folder + "/templates")) {
    if (auto j = ReadJsonFile(p.string(), err)) templates_[p.stem().string()] = std::move(*j);
    else errors_.push_back(err);
  }
  // Sprites and sounds: one table file, or a folder of table files merged by name.
  for (const std::string kind : {"sprites", "sounds"}) {
    const bool sprites = kind == "sprites";
    auto& into = sprites ? sprites_ : sounds_;
    auto& files = sprites ? spriteFiles_ : soundFiles_;
    ReadNamedTable(folder, kind + ".json", into, files, errors_);
    for (const auto& p : JsonFilesIn(folder + "/" + kind))
      ReadNamedTable(folder, kind + "/" + p.filename().string(), into, files, errors_);
  }
  // Done after merging, so only the definitions that won their name are processed.
  for (auto& [name, def] : sounds_) CompactSound(def);
  const std::string physicsFile = folder + "/physics.json";
  if (fs::exists(physicsFile)) {
    if (auto j = ReadJsonFile(physicsFile, err)) {
      if (j->contains("layers") && (*j)["layers"].is_array()) {
        layers_.clear();
        for (const auto& l : (*j)["layers"])
          if (l.is_string()) layers_.push_back(l.get<std::string>());
        // Index 0 has to be "Default", so it is put in front when the file leaves it out:
        // ["Player", "Wall"] gives Default 0, Player 1, Wall 2.
        if (layers_.empty() || layers_[0] != "Default") layers_.insert(layers_.begin(), "Default");
      }
      if (j->contains("ignore") && (*j)["ignore"].is_array())
        for (const auto& p : (*j)["ignore"]) {
          if (p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string()) {
            // Needs layers_ filled from the same file first. An unknown name is reported, but the
            // pair is still kept.
            if (!layerIndex(p[0].get<std::string>()) || !layerIndex(p[1].get<std::string>()))
              errors_.push_back(physicsFile + ": ignore: unknown layer in [" + p[0].get<std::string>() + ", " +
                                p[1].get<std::string>() + "]");
            ignored_.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
          } else {
            errors_.push_back(physicsFile + ": ignore: expected [layer, layer] pairs");
          }
        }
    } else {
      errors_.push_back(err);
    }
  }
}

// An empty file name marks a gap left by setSceneDocument() and counts as no scene, just like an
// index out of range.
std::optional<std::string> Content::scenePath(int buildIndex) const {
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes_.size() || scenes_[buildIndex].empty())
    return std::nullopt;
  return scenes_[buildIndex];
}

void Content::setSceneDocument(int buildIndex, Json scene, const std::string& file) {
  if (buildIndex < 0) return;
  // Growing leaves empty names in between: index 4 on a list of two makes five entries, with 2 and
  // 3 empty.
  if (static_cast<size_t>(buildIndex) >= scenes_.size()) scenes_.resize(static_cast<size_t>(buildIndex) + 1);
  scenes_[static_cast<size_t>(buildIndex)] = file;
  sceneDocuments_[buildIndex] = std::move(scene);
}

const Json* Content::sceneDocument(int buildIndex) const {
  auto it = sceneDocuments_.find(buildIndex);
  return it == sceneDocuments_.end() ? nullptr : &it->second;
}

// Builds the kind of reference asked for. An unknown name gives one with no name and a null def,
// which tests false.
template <class R>
static R FindIn(const std::map<std::string, Json>& m, const std::string& name) {
  R r;
  auto it = m.find(name);
  if (it != m.end()) {
    r.name = name;
    r.def = &it->second;
  }
  return r;
}
TemplateRef Content::findTemplate(const std::string& n) const { return FindIn<TemplateRef>(templates_, n); }
SpriteRef Content::findSprite(const std::string& n) const { return FindIn<SpriteRef>(sprites_, n); }
SoundRef Content::findSound(const std::string& n) const { return FindIn<SoundRef>(sounds_, n); }

static std::string FileOf(const std::map<std::string, std::string>& files, const std::string& name) {
  auto it = files.find(name);
  return it == files.end() ? "" : it->second;
}
std::string Content::spriteFile(const std::string& n) const { return FileOf(spriteFiles_, n); }
std::string Content::soundFile(const std::string& n) const { return FileOf(soundFiles_, n); }

// A layer's index is its position in layers_, so reordering that list renumbers the layers.
std::optional<int> Content::layerIndex(const std::string& name) const {
  auto it = std::find(layers_.begin(), layers_.end(), name);
  if (it == layers_.end()) return std::nullopt;
  return static_cast<int>(it - layers_.begin());
}

}  // namespace engine
