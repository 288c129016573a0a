/*
 * Builds sprites-only copies of templates and spawns them. SpawnPreview asks PreviewOf for the
 * copy's name; PreviewOf makes the copy with Strip on first use and adds it to the engine's
 * content, where later calls find it. Strip and PreviewOf call each other, since a node may name a
 * nested template that needs its own copy.
 */
#include "editor/Previews.h"

#include "platform/Engine.h"

namespace editor {

using engine::Json;

namespace {

const char* kKeptKeys[] = {"name", "position", "rotation", "scale", "active", "layer", "tag"};

// What a preview keeps: sprites, and a world's layers, which only follow the view.
bool Kept(const std::string& component) { return component == "SpriteRenderer" || component == "BackdropLayer"; }

// A "set" key's component: "Child:SpriteRenderer.sprite" -> SpriteRenderer.
std::string SetComponent(const std::string& key) {
  // For "Child:SpriteRenderer.sprite" from is 6 and the dot is at 20, so 14 characters are taken.
  // Without a colon the component starts at 0.
  const size_t from = key.rfind(':') == std::string::npos ? 0 : key.rfind(':') + 1;
  return key.substr(from, key.find('.', from) - from);
}

// The node with its sprite renderers and children, nested templates stripped too.
Json Strip(engine::Engine& engine, const Json& node);

std::string PreviewOf(engine::Engine& engine, const std::string& templateName) {
  const std::string name = "Preview/" + templateName;
  if (engine.content().findTemplate(name)) return name;
  engine::TemplateRef t = engine.content().findTemplate(templateName);
  if (!t) return "";
  Json stripped = Strip(engine, *t.def);
  stripped["active"] = true;  // the weird thing waits hidden in a level
  engine.content().addTemplate(name, std::move(stripped));
  return name;
}

Json Strip(engine::Engine& engine, const Json& node) {
  Json out = Json::object();
  for (const char* key : kKeptKeys)
    if (node.contains(key)) out[key] = node[key];
  if (node.contains("template") && node["template"].is_string()) {
    // An unknown nested template gives an empty name; the reference is then left out and the rest
    // of the node kept.
    std::string inner = PreviewOf(engine, node["template"]);
    if (!inner.empty()) out["template"] = inner;
  }
  if (node.contains("set") && node["set"].is_object()) {
    Json set = Json::object();
    // Settings for components that are stripped go too, as they would have nothing left to apply
    // to.
    for (const auto& [key, value] : node["set"].items())
      if (Kept(SetComponent(key))) set[key] = value;
    if (!set.empty()) out["set"] = set;
  }
  if (node.contains("components") && node["components"].is_array()) {
    Json kept = Json::array();
    for (const Json& c : node["components"])
      if (c.is_object() && Kept(c.value("type", ""))) kept.push_back(c);
    out["components"] = kept;
  }
  if (node.contains("children") && node["children"].is_array()) {
    Json kids = Json::array();
    // Children keep their own active flag; only the root of a template is forced on, in PreviewOf.
    for (const Json& c : node["children"]) kids.push_back(Strip(engine, c));
    out["children"] = kids;
  }
  return out;
}

}  // namespace

engine::ObjectRef SpawnPreview(engine::Engine& engine, const std::string& templateName, engine::Vec2 at, float rotation,
                               engine::Vec2 scale) {
  const std::string name = PreviewOf(engine, templateName);
  if (name.empty()) return {};
  engine::ObjectRef o = engine.spawn(engine.content().findTemplate(name), {at.x, at.y, 0}, rotation);
  // A scale of 1 by 1 leaves the spawned object's own scale as the template set it.
  if (engine::Object* obj = o.get(); obj && (scale.x != 1 || scale.y != 1)) obj->setLocalScale(scale);
  return o;
}

}  // namespace editor
