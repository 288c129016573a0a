// Real sound for window mode: the clips of the content synthesized once
// each (see Synth.h) and played through SDL2_mixer on free channels at the
// volume asked for. The listener volume also reaches clips already playing.
// Without a sound device nothing is played; that is not an error.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Content.h"

namespace engine {

class Audio;

class MixerBackend {
 public:
  MixerBackend() = default;
  ~MixerBackend();
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  // Opens the sound device; false after one log line when there is none.
  bool open();
  bool isOpen() const { return open_; }
  // Makes `audio` play through this backend (does nothing when not open).
  void attach(Audio& audio);
  // `volume` already includes the listener volume `listener`.
  void play(const SoundRef& clip, float volume, float listener);
  // Loops `clip` on the music channel in place of what played there (empty: silence).
  void playMusic(const SoundRef& clip, float volume, float listener);
  // Call once a frame: a change of the listener volume reaches playing clips.
  void setListenerVolume(float listener);
  size_t clipsMade() const { return clips_.size(); }
  int sampleRate() const { return rate_; }

 private:
  struct Clip {
    std::vector<Uint8> bytes;  // owned here: Mix_QuickLoad_RAW keeps a pointer to them
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const SoundRef& clip);

  bool open_ = false;
  bool audioStarted_ = false;
  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  float listener_ = 1;
  std::vector<float> channelVolume_;  // per mixer channel, before the listener volume
  std::map<const Json*, std::unique_ptr<Clip>> clips_;
};

}  // namespace engine
