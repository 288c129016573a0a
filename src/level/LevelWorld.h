// The world a level belongs to, a setting its designer picks: the backdrop
// template (sky, parallax layers, ground, its music) that the level kit's
// `World` object spawns when the level starts. Only looks: the backdrop holds
// no collider, so the play field is the same in every world.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace game {

class LevelWorld : public engine::Component {
 public:
  engine::TemplateRef Backdrop;

  void start() override;

  static void Describe(engine::ClassBuilder<LevelWorld>& c);

 private:
  engine::ObjectRef spawned_;
};

// On a backdrop template's root: what the world plays. The running one is
// class-wide, for the music to find.
class WorldTheme : public engine::Component {
 public:
  engine::SoundRef Music;
  static inline engine::Ref<WorldTheme> Current;

  ~WorldTheme() override;
  void start() override;

  static void Describe(engine::ClassBuilder<WorldTheme>& c);

 private:
  engine::ObjectRef self_;
};

}  // namespace game
