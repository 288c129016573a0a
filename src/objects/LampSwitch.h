// Switches hit by bullets: the lamp turns from red to green, the hit area is
// switched off (so each switch counts once), and one hit is taken off the
// object the switch belongs to, which acts once no hit is needed any more.
#pragma once

#include "platform/Component.h"
#include "platform/Registry.h"
#include "platform/sound/AudioSource.h"

namespace game {

class LampSwitch : public engine::Component {
 public:
  engine::ObjectRef RedLight;
  engine::ObjectRef GreenLight;
  engine::ObjectRef SwitchCol;  // the hit area
  engine::ObjectRef Switch;     // carries the sprite
  engine::SpriteRef Green;

  void contactBegin(const engine::Contact& contact) override;

 protected:
  // What a switch drives: the count it lowers, the check it runs after, and
  // the sound it plays (none for the fence's switches).
  struct Target {
    int& hitsLeft;
    void (*act)();
    engine::AudioSource* sound;
  };
  virtual Target target() = 0;

  template <class T> static void DescribeSwitch(engine::ClassBuilder<T>& c) {
    c.setting("RedLight", &T::RedLight)
        .setting("GreenLight", &T::GreenLight)
        .setting("SwitchCol", &T::SwitchCol)
        .setting("Switch", &T::Switch)
        .setting("Green", &T::Green);
  }
};

// A switch of the metal TNT.
class TNTSwitch : public LampSwitch {
 public:
  engine::Ref<engine::AudioSource> Source;

  static void Describe(engine::ClassBuilder<TNTSwitch>& c) {
    DescribeSwitch(c);
    c.setting("Source", &TNTSwitch::Source);
  }

 protected:
  Target target() override;
};

// A switch of the metal fence.
class Switches : public LampSwitch {
 public:
  static void Describe(engine::ClassBuilder<Switches>& c) { DescribeSwitch(c); }

 protected:
  Target target() override;
};

}  // namespace game
