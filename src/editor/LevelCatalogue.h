// The objects a level made in the editor (or read from someone else) may
// place: the content's templates a player knows, each with the settings a
// level may give it in its "set". Anything not listed here is refused in an
// outside level.
#pragma once

#include <string>
#include <vector>

namespace editor {

// One "set" key a level may give a placed template.
struct DocumentedSetting {
  enum class Kind { Whole, Number, Flag, ObjectName };
  const char* key;  // as in a scene's "set": "WoodenCrateDestoy.GoldAmmount", "Crate:Gem.GemID"
  Kind kind;
  double min = 0, max = 0;  // Whole and Number
};

struct PlaceableTemplate {
  const char* name;   // the template's file name in content/templates
  const char* label;  // for the palette
  std::vector<DocumentedSetting> settings;
  const DocumentedSetting* setting(const std::string& key) const;
};

// In palette order.
const std::vector<PlaceableTemplate>& PlaceableTemplates();
const PlaceableTemplate* FindPlaceable(const std::string& name);

}  // namespace editor
