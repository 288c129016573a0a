// Sound: clips played by audio sources, the global listener volume, and a
// record of what was played (headless mode plays nothing and keeps the record).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Content.h"

namespace engine {

struct PlayedSound {
  std::string clip;
  float volume = 1;
  uint64_t frame = 0;
};

class Audio {
 public:
  float listenerVolume = 1.0f;  // 0 mutes everything
  // Set by the window front end to make real sound.
  std::function<void(const SoundRef&, float volume)> backend;

  void play(const SoundRef& clip, float volume, uint64_t frame) {
    if (!clip) return;
    played_.push_back({clip.name, volume * listenerVolume, frame});
    if (played_.size() > 4096) played_.erase(played_.begin(), played_.begin() + 2048);
    if (backend && listenerVolume > 0) backend(clip, volume * listenerVolume);
  }
  // One clip looped under the effects (a world's music); the same clip again
  // goes on playing, an empty one stops it. It lasts across scene loads.
  void playMusic(const SoundRef& clip, float volume) {
    if (clip == music_ && clip.def == music_.def) return;
    music_ = clip;
    musicVolume_ = volume;
    if (musicBackend) musicBackend(clip, volume);
  }
  const SoundRef& music() const { return music_; }
  float musicVolume() const { return musicVolume_; }
  std::function<void(const SoundRef&, float volume)> musicBackend;

  const std::vector<PlayedSound>& played() const { return played_; }
  void clearRecord() { played_.clear(); }

 private:
  std::vector<PlayedSound> played_;
  SoundRef music_;
  float musicVolume_ = 1;
};

}  // namespace engine
