// The faint line along the barrel, so the gun's direction reads at a glance:
// a sprite on an object that turns with the gun (a child of its mount). It
// shows only while the player's aim line setting is on; nothing about the
// shot is predicted (no bounces, no physics).
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class AimLine : public engine::Component {
 public:
  void start() override { frame(); }
  void frame() override;  // the setting can change in the menu between levels, or in a pause

  static void Describe(engine::ClassBuilder<AimLine>&) {}
};

}  // namespace game
