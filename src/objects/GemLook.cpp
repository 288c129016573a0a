#include "objects/GemLook.h"

#include <iterator>
#include <string>

#include "objects/Gem.h"
#include "objects/GemPost.h"
#include "objects/LevelObject.h"
#include "platform/Engine.h"

namespace game {

namespace {

// By gem id, as the trophies board lays them out: the regular levels' gems,
// then those of the secret and space levels (an "N" gem: ring and star).
constexpr std::string_view kSprites[] = {
    "RedGem",    "BlueGem",   "GreenGem",   "GemBrown",  "GemPink",    "GemYellow",
    "Gem",       "GemOrange", "GemWhite",   "GemNWhite", "GemNRed",    "GemNBlue",
    "GemNGreen", "GemNBrown", "GemNPink",   "GemNYellow", "GemNPurple", "GemNOrange",
};

}  // namespace

std::string_view GemLook::SpriteName(int gemId) {
  if (gemId < 0 || gemId >= static_cast<int>(std::size(kSprites))) return {};
  return kSprites[gemId];
}

// A gem past the known ones keeps the template's drawing.
void GemLook::start() {
  int id = -1;
  if (const Gem* crate = object().component<Gem>()) id = crate->GemID;
  else if (const GemPost* post = object().component<GemPost>()) id = post->Gem;
  const std::string_view name = SpriteName(id);
  if (name.empty()) return;
  const engine::SpriteRef sprite = engine().content().findSprite(std::string(name));
  if (!sprite) return;
  for (const engine::ObjectRef& o : Shows) ShowSprite(o, sprite);
}

TRICKSHOT_COMPONENT(GemLook);

}  // namespace game
