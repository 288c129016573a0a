/*
 * Copies the player's aim line setting to the sprite's visibility; without a sprite renderer it
 * does nothing.
 */
#include "shooting/AimLine.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/drawing/SpriteRenderer.h"

namespace game {

void AimLine::frame() {
  if (auto* r = object().component<engine::SpriteRenderer>()) r->visible = engine::Settings::aimLine;
}

TRICKSHOT_COMPONENT(AimLine);

}  // namespace game
