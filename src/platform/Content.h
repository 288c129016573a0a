// Content of the game on disk: the scene list, templates, sprites, sounds and
// physics layers, read once from the content folder. References from
// settings into it are small named handles.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ContentFile.h"

namespace engine {

// A named entry of the content (template, sprite, sound); empty when unset.
struct ContentRef {
  std::string name;
  const Json* def = nullptr;  // owned by Content, lives for the whole run
  explicit operator bool() const { return def != nullptr; }
  bool operator==(const ContentRef& o) const { return name == o.name; }
};
struct TemplateRef : ContentRef {};
struct SpriteRef : ContentRef {};
struct SoundRef : ContentRef {};

struct ContentError {
  std::string message;
};

class Content {
 public:
  // Reads every content file below `folder`; errors are collected, not thrown.
  void loadFolder(const std::string& folder);
  const std::string& folder() const { return folder_; }
  const std::vector<std::string>& errors() const { return errors_; }

  // Scene list: build index -> scene file (relative to the content folder).
  const std::vector<std::string>& scenes() const { return scenes_; }
  std::optional<std::string> scenePath(int buildIndex) const;
  void setScenes(std::vector<std::string> files) { scenes_ = std::move(files); }
  // A scene held in memory at a build index (the list grows to reach it),
  // loaded instead of a file; `file` names it in errors and in the dump.
  void setSceneDocument(int buildIndex, Json scene, const std::string& file);
  // The document held for a build index, or nullptr (a file on disk).
  const Json* sceneDocument(int buildIndex) const;

  void addTemplate(const std::string& name, Json def) { templates_[name] = std::move(def); }
  void addSprite(const std::string& name, Json def) { sprites_[name] = std::move(def); }
  void addSound(const std::string& name, Json def) { sounds_[name] = std::move(def); }
  TemplateRef findTemplate(const std::string& name) const;
  SpriteRef findSprite(const std::string& name) const;
  SoundRef findSound(const std::string& name) const;
  const std::map<std::string, Json>& templates() const { return templates_; }
  const std::map<std::string, Json>& sprites() const { return sprites_; }
  const std::map<std::string, Json>& sounds() const { return sounds_; }
  // The file, from the content folder, whose entry a sprite or sound is; "" for one added in code.
  std::string spriteFile(const std::string& name) const;
  std::string soundFile(const std::string& name) const;

  // Physics layers by name; index 0 is "Default".
  const std::vector<std::string>& layers() const { return layers_; }
  std::optional<int> layerIndex(const std::string& name) const;
  void setLayers(std::vector<std::string> layers) { layers_ = std::move(layers); }
  // Which layer pairs collide; all do unless the physics file says otherwise.
  const std::vector<std::pair<std::string, std::string>>& ignoredLayerPairs() const { return ignored_; }
  void setIgnoredLayerPairs(std::vector<std::pair<std::string, std::string>> p) { ignored_ = std::move(p); }

 private:
  std::string folder_;
  std::vector<std::string> errors_;
  std::vector<std::string> scenes_;
  std::map<int, Json> sceneDocuments_;
  std::map<std::string, Json> templates_, sprites_, sounds_;
  std::map<std::string, std::string> spriteFiles_, soundFiles_;
  std::vector<std::string> layers_{"Default"};
  std::vector<std::pair<std::string, std::string>> ignored_;
};

}  // namespace engine
