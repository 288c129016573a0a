// Plays a sound clip from the content's sound table at the listener volume.
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"

namespace engine {

class AudioSource : public Component {
 public:
  SoundRef clip;
  float volume = 1.0f;
  bool playOnStart = false;

  void play();
  void playClip(const SoundRef& other);
  void start() override;

  static void Describe(ClassBuilder<AudioSource>& c);
};

}  // namespace engine
