// Teaches a level's controls by showing them: its object (a hand that taps,
// a line of text) shows whenever the player could act (after the overview,
// not paused, with a shot left and none in flight) until the level is first
// won, which settings.json keeps by the hint's name. It takes no input: what
// it shows lies over the field and the buttons without holding a press back.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Registry.h"

namespace game {

class LevelOverview;

class LevelHint : public engine::Component {
 public:
  std::string Name;                      // kept in settings.json once the level is won
  engine::ObjectRef Shown;               // active while the hint shows
  engine::Ref<LevelOverview> Overview;   // the hint waits for it to end

  void start() override;
  void frame() override;

  static void Describe(engine::ClassBuilder<LevelHint>& c);

 private:
  bool learnt_ = false;
};

}  // namespace game
