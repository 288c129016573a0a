#include "platform/sound/MixerBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sound/Synth.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;  // kept from the effects
constexpr int kRate = 44100;      // asked for; the device may give another
constexpr Uint16 kFramesPerCallback = 1024;

// Locks the device for the lifetime of the guard, so the audio thread sees whole changes.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID d_;
};
}  // namespace

MixerBackend::~MixerBackend() {
  // The audio subsystem is left to the end of the process: quitting it waits
  // for SDL's device watch thread, up to a tenth of a second with ALSA.
  if (device_) SDL_CloseAudioDevice(device_);
}

bool MixerBackend::open() {
  if (device_) return true;
  if (!openDevice()) {
    held_.clear();  // nothing will play them
    failed_ = true;
    return false;
  }
  startMusic();
  for (const Held& h : held_) play(h.clip, h.volume, h.listener);
  held_.clear();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool MixerBackend::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(std::string("sound: no sound device (") + SDL_GetError() + "); playing without sound");
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;  // SDL converts to the device's own format
  want.channels = 2;
  want.samples = kFramesPerCallback;
  want.callback = &MixerBackend::Fill;
  want.userdata = this;
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    Log::Write(std::string("sound: no sound device (") + SDL_GetError() + "); playing without sound");
    return false;
  }
  if (have.freq <= 0 || have.channels == 0) {
    Log::Write("sound: the sound device gave no format; playing without sound");
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    return false;
  }
  rate_ = have.freq;
  outputs_ = have.channels;
  return true;
}

void MixerBackend::attach(Audio& audio) {
  if (failed_) return;
  audio_ = &audio;
  audio.backend = [this, &audio](const SoundRef& clip, float volume) { play(clip, volume, audio.listenerVolume); };
  audio.musicBackend = [this, &audio](const SoundRef& clip, float volume) {
    playMusic(clip, volume, audio.listenerVolume);
  };
  startMusic();  // asked for before
}

void MixerBackend::startMusic() {
  if (!device_ || !audio_) return;
  listener_ = audio_->listenerVolume;
  if (audio_->music()) playMusic(audio_->music(), audio_->musicVolume(), listener_);
}

void SDLCALL MixerBackend::Fill(void* self, Uint8* stream, int bytes) {
  auto& b = *static_cast<MixerBackend*>(self);
  b.mix(reinterpret_cast<float*>(stream),
        static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(b.outputs_)));
}

void MixerBackend::mix(float* out, size_t frames) {
  if (!device_) return;
  DeviceLock lock(device_);  // SDL holds it already around Fill; tests do not
  const size_t outputs = static_cast<size_t>(outputs_);
  std::fill(out, out + frames * outputs, 0.0f);
  for (Channel& ch : channels_) {
    for (size_t i = 0; ch.clip && i < frames; ++i) {
      const std::vector<Sint16>& s = ch.clip->samples;
      if (ch.at >= s.size()) {
        ch.at = 0;
        if (!ch.loop) {
          ch.clip = nullptr;  // done: the channel is free again
          break;
        }
      }
      const float v = static_cast<float>(s[ch.at++]) * (ch.gain / 32768.0f);
      for (size_t c = 0; c < outputs; ++c) out[i * outputs + c] += v;
    }
  }
  for (size_t i = 0; i < frames * outputs; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

const MixerBackend::Clip* MixerBackend::clipFor(const SoundRef& ref) {
  auto it = clips_.find(ref.def);
  if (it == clips_.end()) {
    auto clip = std::make_unique<Clip>();
    std::vector<SynthNote> notes;
    std::string error;
    if (ParseSound(*ref.def, notes, error)) {
      const std::vector<float> mono = Synthesize(notes, rate_);
      clip->samples.resize(mono.size());
      std::transform(mono.begin(), mono.end(), clip->samples.begin(),
                     [](float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); });
    } else {
      Log::Write("sound " + ref.name + ": " + error);
    }
    it = clips_.emplace(ref.def, std::move(clip)).first;  // a broken clip is remembered too, so it is reported once
  }
  return it->second->samples.empty() ? nullptr : it->second.get();
}

void MixerBackend::start(int channel, const Clip* clip, bool loop, float volume, float gain) {
  channels_[static_cast<size_t>(channel)] = {clip, 0, loop, volume, gain};
}

void MixerBackend::play(const SoundRef& ref, float volume, float listener) {
  if (!ref) return;
  if (!device_) {
    if (!failed_ && held_.size() < kHeld) held_.push_back({ref, volume, listener});
    return;
  }
  const Clip* clip = clipFor(ref);
  if (!clip) return;
  DeviceLock lock(device_);
  auto free = std::find_if(channels_.begin() + 1, channels_.end(), [](const Channel& c) { return !c.clip; });
  if (free == channels_.end()) return;  // all busy: dropped
  start(static_cast<int>(free - channels_.begin()), clip, false, listener > 0 ? volume / listener : 0, volume);
}

void MixerBackend::playMusic(const SoundRef& ref, float volume, float listener) {
  if (!device_) return;
  const Clip* clip = ref ? clipFor(ref) : nullptr;
  DeviceLock lock(device_);
  channels_[kMusicChannel] = {};
  if (clip) start(kMusicChannel, clip, true, volume, volume * listener);
}

void MixerBackend::setListenerVolume(float listener) {
  // listener_ is the volume every playing channel was last set for; a clip
  // started since was already set for the new one.
  if (!device_ || listener == listener_) return;
  listener_ = listener;
  DeviceLock lock(device_);
  for (Channel& ch : channels_)
    if (ch.clip) ch.gain = ch.volume * listener;
}

int MixerBackend::playing() const {
  if (!device_) return 0;
  DeviceLock lock(device_);
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.clip; }));
}

float MixerBackend::loudness(int c) const {
  if (!device_ || c < 0 || c >= kChannels) return 0;
  DeviceLock lock(device_);
  const Channel& ch = channels_[static_cast<size_t>(c)];
  return ch.clip ? std::clamp(ch.gain, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
