/*
 * Gathers the faults of a content folder in two passes. Sprites and sounds are parsed straight
 * from the loaded definitions; then one headless engine, given that same content, loads each
 * listed scene and each template in turn and is emptied after each. A fault is added to the list
 * and the pass goes on, so one call reports faults from many files. Warnings are worked out only
 * when the caller passes a list for them.
 */
#include "app/ContentCheck.h"

#include <set>

#include "app/HudCover.h"
#include "app/TextFit.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/drawing/SpriteShape.h"
#include "platform/drawing/SvgRaster.h"
#include "platform/sound/Synth.h"
#include "platform/ui/Fonts.h"
#include "platform/window/TextCache.h"

namespace app {

std::vector<std::string> CheckContent(const std::string& contentFolder, std::vector<std::string>* warnings) {
  engine::Content content;
  content.loadFolder(contentFolder);
  std::vector<std::string> errors = content.errors();
  // Without this an empty scene list would pass, as the scene loop below would have nothing to
  // load.
  if (content.scenes().empty()) errors.push_back(contentFolder + "/scenes.json: no scenes listed");
  // Read by the very parsers the window draws and plays them with.
  for (const auto& [name, def] : content.sprites()) {
    const engine::SpriteShape shape = engine::ParseSpriteShape(def);
    for (const auto& why : shape.errors) errors.push_back(content.spriteFile(name) + ": sprite " + name + ": " + why);
    for (const auto& other : shape.motion.spritesNamed())
      if (!content.findSprite(other))
        errors.push_back(content.spriteFile(name) + ": sprite " + name + ": motion: no sprite named \"" + other + "\"");
    for (const auto& part : shape.parts)
      if (part.kind == engine::ShapePart::Kind::Svg)
        if (const std::string why = engine::svg::Check(contentFolder + "/" + part.file); !why.empty())
          errors.push_back(content.spriteFile(name) + ": sprite " + name + ": " + part.file + " " + why);
  }
  for (const auto& [name, def] : content.sounds()) {
    // The parsed notes are dropped; only the reason for a failure is kept.
    std::vector<engine::SynthNote> notes;
    std::string why;
    if (!engine::ParseSound(def, notes, why)) errors.push_back(content.soundFile(name) + ": sound " + name + ": " + why);
  }

  // The engine gets the content already read, so its errors are not logged a second time.
  engine::Engine e({.contentFolder = "", .headless = true});
  e.useContent(content);
  engine::TextCache fonts(nullptr, engine::kSansFontPath);  // measures only
  fonts.setFontFile(engine::FontFace::Display, contentFolder + "/" + engine::kDisplayFontFile);
  std::set<std::string> textsSeen;  // a template's text is told once, where it is first met
  auto textFit = [&](const std::string& file) {
    if (!warnings) return;
    // The key is the warning without its leading file name, so the same text met in two files
    // counts once. This relies on each warning starting with `file`.
    for (std::string& w : TextFitWarnings(e, file, fonts))
      if (textsSeen.insert(w.substr(file.size())).second) warnings->push_back(std::move(w));
  };
  for (size_t i = 0; i < e.content().scenes().size(); ++i) {
    const std::string& file = e.content().scenes()[i];
    if (file.empty()) continue;
    std::string err;
    auto json = engine::ReadJsonFile(contentFolder + "/" + file, err);
    if (!json) {
      errors.push_back(err);
      continue;
    }
    engine::SceneLoader loader(e);
    if (!loader.loadScene(*json, file, /*notify=*/false))
      errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    else if (warnings) {
      // Both warning checks read the objects now loaded in the engine, so they must come before
      // the unload.
      auto found = HudCoverWarnings(e, file);
      warnings->insert(warnings->end(), found.begin(), found.end());
      textFit(file);
    }
    // Also reached after a failed load, so nothing left of this scene is there when the next one
    // loads.
    e.unloadScene();
  }
  // Templates come after the scenes, so a text already told for a scene is not told again here.
  for (const auto& [name, def] : e.content().templates()) {
    engine::SceneLoader loader(e);
    if (!loader.instantiate(e.content().findTemplate(name), {}, 0, /*notify=*/false))
      errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    else textFit("templates/" + name + ".json");
    e.unloadScene();
  }
  return errors;
}

}  // namespace app
