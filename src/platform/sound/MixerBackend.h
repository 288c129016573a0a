// Real sound for window mode: the clips of the content synthesized once
// each (see Synth.h) and mixed into SDL's sound device on free channels at
// the volume asked for; channel 0 is kept for the looping music. The listener
// volume also reaches clips already playing. Without a sound device nothing is
// played; that is not an error. The device may open after the audio is
// attached: the window opens it once its first frame is on screen, and what
// was asked for before then starts when it opens. The game plays only synthesized samples, so it
// mixes them itself and loads no sound codecs.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/Content.h"

namespace engine {

class Audio;

class MixerBackend {
 public:
  static constexpr int kChannels = 24;  // clips that can sound at once, the music's included; more are dropped

  MixerBackend() = default;
  ~MixerBackend();
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  static constexpr size_t kHeld = kChannels;  // clips kept for the device before it opens

  // Opens the sound device and starts the attached audio's music and the
  // clips held for it; false after one log line when there is none.
  bool open();
  bool isOpen() const { return device_ != 0; }
  // Makes `audio` play through this backend, starting with the music it was
  // already asked for. Before the device opens, the first clips are held;
  // after a failed open() this does nothing.
  void attach(Audio& audio);
  // `volume` already includes the listener volume `listener`.
  void play(const SoundRef& clip, float volume, float listener);
  // Loops `clip` on the music channel in place of what played there (empty: silence).
  void playMusic(const SoundRef& clip, float volume, float listener);
  // Call once a frame: a change of the listener volume reaches playing clips.
  void setListenerVolume(float listener);
  // Mixes the next `frames` frames of what plays into `out` (one float per
  // speaker each), moving every channel on. SDL's audio thread calls it.
  void mix(float* out, size_t frames);
  size_t clipsMade() const { return clips_.size(); }
  int sampleRate() const { return rate_; }
  int speakers() const { return outputs_; }
  // Channels sounding now, and the loudness (0..1) channel `c` plays at.
  int playing() const;
  float loudness(int c) const;
  size_t held() const { return held_.size(); }

 private:
  struct Clip {
    std::vector<Sint16> samples;  // mono, at the device's rate; empty when the description is broken
  };
  struct Channel {
    const Clip* clip = nullptr;  // nullptr: free
    size_t at = 0;               // next sample
    bool loop = false;
    float volume = 1;  // before the listener volume
    float gain = 1;    // with it: what the samples are scaled by
  };
  struct Held {
    SoundRef clip;
    float volume, listener;
  };
  bool openDevice();  // the device alone, before anything plays on it
  void startMusic();  // the attached audio's, at its listener volume, once both are there
  static void SDLCALL Fill(void* self, Uint8* stream, int bytes);
  const Clip* clipFor(const SoundRef& clip);
  void start(int channel, const Clip* clip, bool loop, float volume, float gain);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0, outputs_ = 0;  // samples a second, and speakers per frame
  float listener_ = 1;
  Audio* audio_ = nullptr;  // attached
  bool failed_ = false;     // open() found no device: nothing is held or attached
  std::vector<Held> held_;
  std::array<Channel, kChannels> channels_{};
  std::map<const Json*, std::unique_ptr<Clip>> clips_;
};

}  // namespace engine
