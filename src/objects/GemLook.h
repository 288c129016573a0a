// Draws a gem by its id, in the colour and cut the trophies board gives it:
// each object of Shows takes the id's sprite. The id is the Gem's on the same
// object (a gem crate: the gem in its window and the one it reveals), else
// the GemPost's (the gem that opens the post).
#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class GemLook : public engine::Component {
 public:
  std::vector<engine::ObjectRef> Shows;

  void start() override;
  // The sprite of a gem id; empty past the known gems.
  static std::string_view SpriteName(int gemId);

  static void Describe(engine::ClassBuilder<GemLook>& c) { c.setting("Shows", &GemLook::Shows); }
};

}  // namespace game
