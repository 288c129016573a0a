/*
 * Passes a clip and its volume to the engine's audio together with the current frame count; play
 * uses the configured clip, playClip the one it is given, and start plays only if playOnStart is
 * set.
 */
#include "platform/sound/AudioSource.h"

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace engine {

void AudioSource::play() { playClip(clip); }

void AudioSource::playClip(const SoundRef& other) { engine().audio().play(other, volume, engine().frameCount()); }

void AudioSource::start() {
  if (playOnStart) play();
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.setting("clip", &AudioSource::clip).setting("volume", &AudioSource::volume).setting("playOnStart", &AudioSource::playOnStart);
  c.operation("play", &AudioSource::play);  // a button's click sound
}

TRICKSHOT_COMPONENT(AudioSource);

}  // namespace engine
