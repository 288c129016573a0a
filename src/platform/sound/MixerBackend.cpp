#include "platform/sound/MixerBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sound/Synth.h"

namespace engine {

namespace {
constexpr int kChannels = 24;  // clips that can sound at once; more are dropped
constexpr int kMusicChannel = 0;  // kept from the effects

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

MixerBackend::~MixerBackend() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [def, clip] : clips_)
      if (clip->chunk) Mix_FreeChunk(clip->chunk);
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(std::string("sound: no sound device (") + SDL_GetError() + "); playing without sound");
    return false;
  }
  audioStarted_ = true;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Write(std::string("sound: no sound device (") + Mix_GetError() + "); playing without sound");
    return false;
  }
  if (Mix_QuerySpec(&rate_, &format_, &channels_) == 0 || rate_ <= 0 || channels_ <= 0) {
    Log::Write("sound: the sound device gave no format; playing without sound");
    Mix_CloseAudio();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // kMusicChannel
  channelVolume_.assign(kChannels, 1.0f);
  open_ = true;
  return true;
}

void MixerBackend::attach(Audio& audio) {
  if (!open_) return;
  audio.backend = [this, &audio](const SoundRef& clip, float volume) { play(clip, volume, audio.listenerVolume); };
  audio.musicBackend = [this, &audio](const SoundRef& clip, float volume) {
    playMusic(clip, volume, audio.listenerVolume);
  };
}

Mix_Chunk* MixerBackend::chunkFor(const SoundRef& ref) {
  auto it = clips_.find(ref.def);
  if (it != clips_.end()) return it->second->chunk;
  auto clip = std::make_unique<Clip>();
  std::vector<SynthNote> notes;
  std::string error;
  if (!ParseSound(*ref.def, notes, error)) {
    Log::Write("sound " + ref.name + ": " + error);
  } else {
    // Mono samples to the device's channels, as 16-bit, then to its format.
    std::vector<float> mono = Synthesize(notes, rate_);
    std::vector<Sint16> frames(mono.size() * static_cast<size_t>(channels_));
    for (size_t i = 0; i < mono.size(); ++i)
      for (int c = 0; c < channels_; ++c)
        frames[i * channels_ + c] = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767));
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels_), rate_, format_,
                                 static_cast<Uint8>(channels_), rate_);
    const size_t len = frames.size() * sizeof(Sint16);
    if (need < 0) {
      Log::Write("sound " + ref.name + ": cannot be converted for the device (" + SDL_GetError() + ")");
    } else if (len > 0) {
      clip->bytes.resize(len * static_cast<size_t>(std::max(1, cvt.len_mult)));
      std::memcpy(clip->bytes.data(), frames.data(), len);
      size_t outLen = len;
      if (need == 1) {
        cvt.buf = clip->bytes.data();
        cvt.len = static_cast<int>(len);
        SDL_ConvertAudio(&cvt);
        outLen = static_cast<size_t>(cvt.len_cvt);
      }
      clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(outLen));
    }
  }
  Mix_Chunk* chunk = clip->chunk;
  clips_.emplace(ref.def, std::move(clip));  // a broken clip is remembered too, so it is reported once
  return chunk;
}

void MixerBackend::play(const SoundRef& clip, float volume, float listener) {
  if (!open_ || !clip) return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0 || channel >= static_cast<int>(channelVolume_.size())) return;  // all busy: dropped
  listener_ = listener;
  channelVolume_[static_cast<size_t>(channel)] = listener > 0 ? volume / listener : 0;
  Mix_Volume(channel, MixVolume(volume));
}

void MixerBackend::playMusic(const SoundRef& clip, float volume, float listener) {
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  Mix_Chunk* chunk = clip ? chunkFor(clip) : nullptr;
  if (!chunk || Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) return;
  channelVolume_[kMusicChannel] = volume;
  Mix_Volume(kMusicChannel, MixVolume(volume * listener));
}

void MixerBackend::setListenerVolume(float listener) {
  if (!open_ || listener == listener_) return;
  listener_ = listener;
  for (size_t c = 0; c < channelVolume_.size(); ++c)
    if (Mix_Playing(static_cast<int>(c))) Mix_Volume(static_cast<int>(c), MixVolume(channelVolume_[c] * listener));
}

}  // namespace engine
