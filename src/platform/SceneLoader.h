// Builds objects from scene and template JSON, fills component settings and
// checks everything it can. Every error names the file, the object path and
// the setting; a load with errors leaves no object behind.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Content.h"
#include "platform/Math.h"

namespace engine {

class Engine;
class Object;
class Component;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // Loads the objects of a scene document into the engine. With `notify`
  // false the components' created hooks are not run (content checks).
  bool loadScene(const Json& scene, const std::string& file, bool notify = true);
  // Spawns a template as a new top-level object.
  Object* instantiate(const TemplateRef& t, Vec3 position, float rotationDegrees, bool notify = true);
  const std::vector<std::string>& errors() const { return errors_; }
  // The top-level objects of the scene that loadScene built.
  const std::vector<Object*>& builtRoots() const { return builtRoots_; }

  // True while a loader is filling objects of this engine (created hooks wait).
  static bool Loading(const Engine& engine);

  // Deeper trees are refused: every object keeps its frames and its path short.
  static constexpr int kMaxObjectLevels = 64;
  // Templates placed inside templates, deeper than this, are taken to place themselves.
  static constexpr int kMaxTemplateNesting = 32;
  // Objects of one scene (or one spawned template), counted through templates.
  static constexpr int kMaxSceneObjects = 20000;
  // A level's reach: every local position lies within this many units of its parent.
  static constexpr double kMaxCoordinate = 10000;
  // Local scales, each factor (negative mirrors).
  static constexpr double kMaxScale = 100;

 private:
  struct Scope {
    Object* root = nullptr;  // nullptr: the scene root
    std::string file;
    bool isTemplate = false;
  };
  struct PendingComponent {
    Object* object;
    const Json* definition;
    Scope scope;
  };
  struct PendingOverride {
    Object* instanceRoot;
    std::string key;
    const Json* value;
    Scope scope;
  };

  // How deep a node sits: templates placed inside templates, and levels of
  // objects above it (a template's root is the object that places it).
  struct Nesting {
    int templates = 0;
    int objects = 0;
  };
  // `defaultName` names a node without a "name" (a template's root takes the template's name).
  Object* build(const Json& node, Object* parent, const Scope& scope, Nesting nesting, const std::string& defaultName = "");
  void buildTemplate(const Json& node, Object* parent, const Scope& outer, Nesting nesting, Object*& out);
  // The children of `o`, which sits `nesting.objects` levels down.
  void buildChildren(const Json& children, Object& o, const Scope& scope, Nesting nesting);
  bool placement(const Json& node, Object& o, const Scope& scope);
  void checkName(const Scope& scope, Object& o);
  void createComponents();
  void applySettings();
  void applyOverrides();
  void checkRequired();
  // The steps after building; on errors the built roots are dropped again.
  bool fill(const std::vector<Object*>& roots);
  void error(const Scope& scope, const Object* o, const std::string& setting, const std::string& what);
  bool overflowed() const { return objectsBuilt_ > kMaxSceneObjects; }
  // After a root is built: the error for a scene past kMaxSceneObjects, named after that root.
  void reportOverflow(const Scope& scope, const Object* root, const Json& node);
  Object* findInScene(const std::string& path);  // a path from the scene root

  Engine& engine_;
  std::vector<std::string> errors_;
  std::vector<PendingComponent> components_;
  std::vector<PendingOverride> overrides_;
  std::vector<Component*> created_;  // one per pending component; nullptr when it failed
  std::vector<Object*> builtRoots_;
  bool buildingScene_ = false;  // paths from the scene root name only the scene being built
  std::unordered_map<std::string, Object*> sceneRoots_;
  bool sceneRootsBuilt_ = false;
  int objectsBuilt_ = 0;  // toward kMaxSceneObjects; past it nothing more is built
};

}  // namespace engine
