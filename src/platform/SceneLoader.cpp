/*
 * Builds engine objects from scene or template JSON in two stages. The first walks the document
 * depth first, creating and placing objects but only queuing component definitions and "set"
 * overrides. The second creates the queued components, applies settings, then overrides, then
 * checks required settings, so a setting may name an object that stands later in the document. The
 * queues point into the JSON, which must stay alive until the second stage ends. Errors are
 * collected, and a single one drops the built roots. Queues, counters and the name index are not
 * reset, so a loader serves one load.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace engine {
namespace {

// One entry per load in progress, so an engine is listed twice while one load runs inside another.
// There is no lock: loads and Loading() belong on one thread.
std::vector<const Engine*>& LoadingEngines() {
  static std::vector<const Engine*> engines;
  return engines;
}

struct LoadingMark {
  const Engine* e;
  explicit LoadingMark(const Engine& engine) : e(&engine) { LoadingEngines().push_back(e); }
  // Takes out a single entry, so the end of an inner load leaves the outer one's standing.
  ~LoadingMark() {
    auto& v = LoadingEngines();
    v.erase(std::find(v.begin(), v.end(), e));
  }
};

const std::set<std::string> kNodeKeys = {"name",     "tag",      "layer",    "active", "position", "rotation",
                                         "scale",    "components", "children", "template", "set",  "note"};

// Follows child names below `from`; a "." part stays where it is. An empty
// part ("A//B", a trailing "/") leads nowhere.
Object* FindBelow(Object* from, const std::string& path) {
  // "Arm/./Hand" steps to "Arm", stays there for ".", then steps to "Hand". A missing child makes
  // `current` null, which ends the loop and is returned.
  Object* current = from;
  size_t start = 0;
  while (current) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty()) return nullptr;
    if (part != ".") current = current->child(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

// Serves one value of one setting. Its errors hold only the bare reason; the caller adds file,
// object and setting.
class Context : public SettingContext {
 public:
  using SceneFind = std::function<Object*(const std::string&)>;
  Context(Engine& e, Object* scopeRoot, SceneFind inScene) : engine_(e), root_(scopeRoot), inScene_(std::move(inScene)) {}
  ObjectRef findObject(const std::string& path) override {
    if (path.empty()) return {};
    // With a scope root, "." names that root itself; without one, the first part is a top-level
    // name.
    Object* o = root_ ? FindBelow(root_, path) : inScene_(path);
    if (!o) {
      error("no object at path \"" + path + "\"");
      return {};
    }
    return o->ref();
  }
  const Content& content() override { return engine_.content(); }
  void error(const std::string& what) override { errors.push_back(what); }
  std::vector<std::string> errors;

 private:
  Engine& engine_;
  Object* root_;
  SceneFind inScene_;
};

// Six significant digits at most: 0.5 gives "0.5", 1000000 gives "1e+06".
std::string Number(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", d);
  return text;
}

// The first number of a value (a number, a vector, a list) outside [min, max].
std::optional<double> NumberOutside(const Json& v, double min, double max) {
  // Both bounds count as inside. For 0 to 10, [3, [5, 12]] yields 12; a string, boolean or null
  // passes.
  if (v.is_number()) {
    const double d = v.get<double>();
    return d >= min && d <= max ? std::nullopt : std::optional<double>(d);
  }
  if (v.is_array())
    for (const Json& item : v)
      if (auto bad = NumberOutside(item, min, max)) return bad;
  return std::nullopt;
}

// Index settings must address what the progress record holds; sizes must be
// ones physics takes.
bool checkRange(const SettingInfo& s, const Json& v, SettingContext& ctx) {
  // Each check looks only at the JSON type it is about, so a value of another type passes here and
  // goes on to the setting's apply.
  if (s.range && v.is_number_integer()) {
    long n = v.get<long>();
    if (n < s.range->first || n > s.range->second) {
      ctx.error(std::to_string(n) + " is outside " + std::to_string(s.range->first) + " to " +
                std::to_string(s.range->second));
      return false;
    }
  }
  if (s.maxItems && v.is_array() && v.size() > *s.maxItems) {
    ctx.error(std::to_string(v.size()) + " items, at most " + std::to_string(*s.maxItems));
    return false;
  }
  if (s.within)
    if (auto bad = NumberOutside(v, s.within->first, s.within->second)) {
      ctx.error(Number(*bad) + " is outside " + Number(s.within->first) + " to " + Number(s.within->second));
      return false;
    }
  if (!s.oneOf.empty() && v.is_string() && std::find(s.oneOf.begin(), s.oneOf.end(), v.get<std::string>()) == s.oneOf.end()) {
    // Built by appending: GCC 12 takes a chain of + here for an overlapping copy (-Wrestrict).
    std::string message = "\"";
    message.append(v.get<std::string>()).append("\" is none of ");
    for (size_t i = 0; i < s.oneOf.size(); ++i) message.append(i ? ", \"" : "\"").append(s.oneOf[i]).append("\"");
    ctx.error(message);
    return false;
  }
  return true;
}

}  // namespace

// Called only while settings are applied, when the roots are all built and carry their final
// names; an earlier index would miss later roots and names an instance overrides.
Object* SceneLoader::findInScene(const std::string& path) {
  // Settings name objects by path from the scene root, often hundreds per
  // level: look the top-level names up in an index built once per load.
  if (!sceneRootsBuilt_) {
    // The first of a name wins, as in find().
    for (Object* r : buildingScene_ ? builtRoots_ : engine_.roots())
      if (r) sceneRoots_.emplace(r->name(), r);
    sceneRootsBuilt_ = true;
  }
  size_t slash = path.find('/');
  auto it = sceneRoots_.find(path.substr(0, slash));
  if (it == sceneRoots_.end()) return nullptr;
  return slash == std::string::npos ? it->second : FindBelow(it->second, path.substr(slash + 1));
}

bool SceneLoader::Loading(const Engine& engine) {
  const auto& v = LoadingEngines();
  return std::find(v.begin(), v.end(), &engine) != v.end();
}

void SceneLoader::error(const Scope& scope, const Object* o, const std::string& setting, const std::string& what) {
  std::string msg = scope.file;
  msg += ": ";
  msg += o ? o->path() : std::string("(scene)");
  if (!setting.empty()) msg += ": " + setting;
  msg += ": " + what;
  errors_.push_back(msg);
}

// build() stops at the limit without a message, so this adds the one error for it. Without a root
// the label is the node's "name", or its "template" when it has no name; anything but a string
// gives "(scene)".
void SceneLoader::reportOverflow(const Scope& scope, const Object* root, const Json& node) {
  const std::string what =
      "a scene holds at most " + std::to_string(kMaxSceneObjects) + " objects, counted through templates";
  if (root) return error(scope, root, "", what);
  const Json name = node.is_object() ? node.value("name", node.value("template", Json())) : Json();
  errors_.push_back(scope.file + ": " + (name.is_string() ? name.get<std::string>() : std::string("(scene)")) + ": " + what);
}

// Paths are split at "/" and an empty part leads nowhere, so an object with such a name could not
// be reached by path.
void SceneLoader::checkName(const Scope& scope, Object& o) {
  if (o.name_.empty()) error(scope, &o, "name", "every object needs a name");
  if (o.name_.find('/') != std::string::npos) error(scope, &o, "name", "names may not contain \"/\"");
}

// Applies only the keys present, so buildTemplate() can run it again on a template's root: what
// the instance leaves out keeps the template's value. After a bad key the rest are still read, and
// one load shows several mistakes.
bool SceneLoader::placement(const Json& node, Object& o, const Scope& scope) {
  bool ok = true;
  // Call it only for a key the node has, as operator[] on a const Json requires. On an error `out`
  // keeps its value; [3, 4] gives {3, 4, 0}.
  auto vec = [&](const char* key, Vec3& out, double limit, const char* beyond) {
    const Json& v = node[key];
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const Json& x) { return x.is_number(); })) {
      error(scope, &o, key, "expected [x, y] or [x, y, z] numbers");
      ok = false;
      return;
    }
    if (auto bad = NumberOutside(v, -limit, limit)) {
      error(scope, &o, key, Number(*bad) + beyond + Number(-limit) + " to " + Number(limit));
      ok = false;
      return;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
  };
  constexpr const char* kBeyondReach = " is beyond the level's reach, ";
  constexpr const char* kOutside = " is outside ";
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!kNodeKeys.count(it.key())) {
      error(scope, &o, it.key(), "unknown object key (known: name, tag, layer, active, position, rotation, scale, components, children, template, set, note)");
      ok = false;
    }
  if (node.contains("tag")) {
    if (node["tag"].is_string()) o.tag_ = node["tag"].get<std::string>();
    else error(scope, &o, "tag", "expected a string"), ok = false;
  }
  if (node.contains("layer")) {
    auto idx = node["layer"].is_string() ? engine_.content().layerIndex(node["layer"].get<std::string>()) : std::nullopt;
    if (idx) o.layer_ = *idx;
    else error(scope, &o, "layer", "unknown physics layer (see physics.json)"), ok = false;
  }
  if (node.contains("active")) {
    if (node["active"].is_boolean()) o.activeSelf_ = node["active"].get<bool>();
    else error(scope, &o, "active", "expected true or false"), ok = false;
  }
  if (node.contains("position")) {
    Vec3 p = o.localPosition_;
    vec("position", p, kMaxCoordinate, kBeyondReach);
    o.localPosition_ = p;
  }
  if (node.contains("rotation")) {
    if (node["rotation"].is_number() && !NumberOutside(node["rotation"], -1e6, 1e6))
      o.localRotation_ = node["rotation"].get<float>();
    else if (node["rotation"].is_number()) error(scope, &o, "rotation", "expected degrees from -1000000 to 1000000"), ok = false;
    else error(scope, &o, "rotation", "expected degrees as a number"), ok = false;
  }
  if (node.contains("scale")) {
    // One number scales both axes: 2 gives {2, 2}. A third factor in a list is checked against the
    // limit but not kept.
    if (node["scale"].is_number()) {
      if (auto bad = NumberOutside(node["scale"], -kMaxScale, kMaxScale)) {
        error(scope, &o, "scale", Number(*bad) + kOutside + Number(-kMaxScale) + " to " + Number(kMaxScale));
        ok = false;
      } else {
        float s = node["scale"].get<float>();
        o.localScale_ = {s, s};
      }
    } else {
      Vec3 s{1, 1, 1};
      vec("scale", s, kMaxScale, kOutside);
      o.localScale_ = {s.x, s.y};
    }
  }
  // The fields above were written directly, so what the object derives from them is brought up to
  // date here.
  o.refreshActive();
  o.forgetWorldPlacement();
  return ok;
}

// Builds the template's root through build(), then lays the instance's own keys over it. When the
// name or the template is no good, a bare object is still created so that the error has a path to
// show.
void SceneLoader::buildTemplate(const Json& node, Object* parent, const Scope& outer, Nesting nesting, Object*& out) {
  const std::string name = node["template"].is_string() ? node["template"].get<std::string>() : "";
  const Json* ownName = node.contains("name") ? &node["name"] : nullptr;
  if (ownName && !ownName->is_string()) {
    Object& o = engine_.createObject(name, parent);
    error(outer, &o, "name", "expected a string");
    out = &o;
    return;
  }
  TemplateRef t = engine_.content().findTemplate(name);
  if (!t) {
    Object& o = engine_.createObject(ownName ? ownName->get<std::string>() : name, parent);
    error(outer, &o, "template", "no template named \"" + name + "\"");
    out = &o;
    return;
  }
  // Built straight from the content's own document: the loader keeps pointers
  // into it until the settings are filled.
  Scope inner{nullptr, "templates/" + name + ".json", true};
  // Nesting is a copy, so the higher count holds below this instance and not for its siblings.
  // `objects` stays, because the template's root takes the instance's own place in the tree.
  ++nesting.templates;
  Object* o = build(*t.def, parent, inner, nesting, name);
  out = o;
  if (!o) return;
  // The instance's own keys override the template root's name and placement.
  if (ownName) {
    o->name_ = ownName->get<std::string>();
    checkName(outer, *o);
  }
  // A template whose root is itself an instance: its keys speak from that root.
  Scope here = outer;
  if (here.isTemplate && !here.root) here.root = o;
  // placement() keeps no pointer, so a local copy will do. Components and "set" are taken from
  // `node` itself, since the queues point at their values after this function returns.
  Json own = Json::object();
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "template" && it.key() != "set" && it.key() != "children" && it.key() != "components" &&
        it.key() != "name")
      own[it.key()] = it.value();
  placement(own, *o, here);
  // These join the children the template brought, but their paths resolve in the scope of the
  // document that placed them.
  if (node.contains("children")) buildChildren(node["children"], *o, here, nesting);
  if (node.contains("components")) {
    if (!node["components"].is_array()) error(here, o, "components", "expected an array");
    else
      for (const auto& c : node["components"]) components_.push_back({o, &c, here});
  }
  if (node.contains("set")) {
    if (!node["set"].is_object()) {
      error(here, o, "set", "expected an object of \"[child/path:]Component.setting\": value");
    } else {
      // Overrides written inside the template were queued while it was built, so this instance's
      // are applied after them.
      for (auto it = node["set"].begin(); it != node["set"].end(); ++it)
        overrides_.push_back({o, it.key(), &it.value(), here});
    }
  }
}

Object* SceneLoader::build(const Json& node, Object* parent, const Scope& scope, Nesting nesting,
                           const std::string& defaultName) {
  // Past the limit nothing more is built; the scene's root that went past it is named.
  if (++objectsBuilt_ > kMaxSceneObjects) return nullptr;
  // A template placed by the scene counts 1, so a chain of 32 passes and the 33rd is refused. The
  // error names the parent, as the node has no object yet.
  if (nesting.templates > kMaxTemplateNesting) {
    error(scope, parent, "template",
          "templates nest more than " + std::to_string(kMaxTemplateNesting) + " deep (a template that places itself?)");
    return nullptr;
  }
  if (!node.is_object()) {
    error(scope, parent, "", "an object must be a JSON object");
    return nullptr;
  }
  if (node.contains("template")) {
    Object* out = nullptr;
    buildTemplate(node, parent, scope, nesting, out);
    return out;
  }
  const bool named = node.contains("name");
  // A name of the wrong type becomes "" and is reported below; the else there spares it
  // checkName()'s second complaint.
  std::string name = named && node["name"].is_string() ? node["name"].get<std::string>() : named ? "" : defaultName;
  Object& o = engine_.createObject(name, parent);
  if (named && !node["name"].is_string()) error(scope, &o, "name", "expected a string");
  else checkName(scope, o);
  Scope own = scope;
  if (own.isTemplate && !own.root) own.root = &o;  // paths inside a template start at its root
  placement(node, o, own);
  // Queued with the scope whose root is filled in; with the caller's, paths in a template root's
  // settings would start at the scene.
  if (node.contains("components")) {
    if (!node["components"].is_array()) error(own, &o, "components", "expected an array");
    else
      for (const auto& c : node["components"]) components_.push_back({&o, &c, own});
  }
  if (node.contains("children")) buildChildren(node["children"], o, own, nesting);
  return &o;
}

void SceneLoader::buildChildren(const Json& children, Object& o, const Scope& scope, Nesting nesting) {
  if (!children.is_array()) return error(scope, &o, "children", "expected an array");
  if (children.empty()) return;
  // A top-level object is at level 1 and its children at 2, so one at level 64 may have none. An
  // empty list adds no level and has already returned.
  if (nesting.objects >= kMaxObjectLevels)
    return error(scope, &o, "children", "objects nest deeper than " + std::to_string(kMaxObjectLevels) + " levels");
  ++nesting.objects;
  for (const auto& c : children) build(c, &o, scope, nesting);
}

// Adds one entry to created_ for each pending component, null on failure, because the later steps
// pair the two lists by index.
void SceneLoader::createComponents() {
  for (auto& p : components_) {
    const Json& definition = *p.definition;
    if (!definition.is_object() || !definition.contains("type") || !definition["type"].is_string()) {
      error(p.scope, p.object, "components", "each component needs a \"type\"");
      created_.push_back(nullptr);
      continue;
    }
    std::string type = definition["type"].get<std::string>();
    const ComponentClass* cls = Registry::Get().find(type);
    if (!cls || !cls->create) {
      error(p.scope, p.object, type, "unknown component class \"" + type + "\"");
      created_.push_back(nullptr);
      continue;
    }
    created_.push_back(p.object->addComponent(type));
  }
}

// A key the class does not know is an error, apart from "type", already used, and "note", which is
// ignored.
void SceneLoader::applySettings() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = created_[i];
    if (!c) continue;
    const auto& p = components_[i];
    const ComponentClass* cls = Registry::Get().find(c->className());
    Object* scopeRoot = p.scope.root;
    for (auto it = p.definition->begin(); it != p.definition->end(); ++it) {
      if (it.key() == "type" || it.key() == "note") continue;
      const SettingInfo* s = cls->setting(it.key());
      std::string where = c->className() + "." + it.key();
      if (!s) {
        error(p.scope, p.object, where, "unknown setting");
        continue;
      }
      // A new Context for each setting keeps errors with the setting that caused them.
      Context ctx(engine_, scopeRoot, [this](const std::string& p) { return findInScene(p); });
      if (checkRange(*s, it.value(), ctx)) s->apply(*c, it.value(), ctx);
      for (const auto& e : ctx.errors) error(p.scope, p.object, where, e);
    }
  }
}

// Runs after applySettings(), so an override goes over what the template's definition set.
// "Arm/Hand:Grip.force" splits into child path "Arm/Hand", class "Grip" and setting "force";
// without a colon the instance's root is the target.
void SceneLoader::applyOverrides() {
  for (const auto& ov : overrides_) {
    std::string key = ov.key, childPath, compSetting = ov.key;
    if (auto colon = key.find(':'); colon != std::string::npos) {
      childPath = key.substr(0, colon);
      compSetting = key.substr(colon + 1);
    }
    auto dot = compSetting.find('.');
    Object* target = childPath.empty() ? ov.instanceRoot : FindBelow(ov.instanceRoot, childPath);
    if (!target || dot == std::string::npos) {
      error(ov.scope, ov.instanceRoot, "set." + key,
            target ? "expected \"Component.setting\"" : "no child \"" + childPath + "\" in the template");
      continue;
    }
    std::string cname = compSetting.substr(0, dot), sname = compSetting.substr(dot + 1);
    Component* c = target->componentByClass(cname);
    const ComponentClass* cls = Registry::Get().find(cname);
    const SettingInfo* s = cls ? cls->setting(sname) : nullptr;
    if (!c || !s) {
      error(ov.scope, target, "set." + key, !c ? "the template has no component " + cname : "unknown setting");
      continue;
    }
    // The scope is that of the document that wrote the override, so an object path in the value
    // does not start inside the template being changed.
    Context ctx(engine_, ov.scope.root, [this](const std::string& p) { return findInScene(p); });
    if (checkRange(*s, *ov.value, ctx)) s->apply(*c, *ov.value, ctx);
    for (const auto& e : ctx.errors) error(ov.scope, target, "set." + key, e);
  }
}

// Comes last because an override may fill what the definition left empty.
void SceneLoader::checkRequired() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = created_[i];
    if (!c) continue;
    const ComponentClass* cls = Registry::Get().find(c->className());
    for (const auto& s : cls->settings)
      if (s.required && s.isEmpty && s.isEmpty(*c))
        error(components_[i].scope, components_[i].object, c->className() + "." + s.name,
              "required setting is empty");
  }
}

// Errors from building skip all four steps, so settings meet only complete trees. After a false
// return the caller's root pointers are dead.
bool SceneLoader::fill(const std::vector<Object*>& roots) {
  if (errors_.empty()) {
    createComponents();
    applySettings();
    applyOverrides();
    checkRequired();
  }
  if (errors_.empty()) return true;
  for (Object* r : roots)
    if (r) engine_.destroyNow(*r);
  return false;
}

bool SceneLoader::loadScene(const Json& scene, const std::string& file, bool notify) {
  Scope scope{nullptr, file};
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    error(scope, nullptr, "objects", "a scene is {\"objects\": [ ... ]}");
    return false;
  }
  // The running scene may still stand beside this one (see Engine::loadSceneJson).
  buildingScene_ = true;
  // Fills the member itself, because findInScene() reads builtRoots_ while settings are applied.
  std::vector<Object*>& roots = builtRoots_;
  {
    // The mark ends with this block, before the created hooks run, so Loading() no longer counts
    // this load by then.
    LoadingMark mark(engine_);
    for (const auto& node : scene["objects"]) {
      roots.push_back(build(node, nullptr, scope, {0, 1}));
      if (overflowed()) {
        reportOverflow(scope, roots.back(), node);
        break;
      }
    }
    if (!fill(roots)) {
      roots.clear();
      return false;
    }
  }
  // No null is left here: a root that could not be built comes with an error, and then fill() has
  // returned false.
  if (notify)
    for (Object* r : roots) engine_.notifyCreated(*r);
  return true;
}

// Wraps the name in a one-key node for build(), so a spawned template meets the same lookup,
// limits and errors as one placed in a scene.
Object* SceneLoader::instantiate(const TemplateRef& t, Vec3 position, float rotationDegrees, bool notify) {
  Json node = {{"template", t.name}};
  Scope scope{nullptr, "templates/" + t.name + ".json"};
  Object* root = nullptr;
  {
    LoadingMark mark(engine_);
    root = build(node, nullptr, scope, {0, 1});
    if (overflowed()) reportOverflow(scope, root, node);
    if (root) {
      // Replaces the placement the template gave its root, before any component is created on it.
      root->localPosition_ = position;
      root->localRotation_ = rotationDegrees;
      root->forgetWorldPlacement();
    }
    if (!fill({root})) return nullptr;
  }
  if (notify) engine_.notifyCreated(*root);
  return root;
}

}  // namespace engine
