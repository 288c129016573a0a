#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sound/MixerBackend.h"

using engine::Json;
using engine::MixerBackend;

namespace {

// SDL's dummy sound driver: a real device without a sound card. Its thread
// mixes too, in real time; the clips that must go on sounding last long.
class DummyDeviceToOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    content.addSound("Long", Json::parse(R"({"wave": "square", "freq": 660, "duration": 10, "volume": 0.5})"));
    content.addSound("Short", Json::parse(R"({"wave": "square", "freq": 440, "duration": 0.05, "volume": 0.5})"));
    content.addSound("Loop", Json::parse(R"({"wave": "sine", "freq": 220, "duration": 0.02, "volume": 1})"));
    content.addSound("Broken", Json::parse(R"({"wave": "piano"})"));
  }
  // The loudest sample of the next `seconds` mixed by hand.
  float peakOfNext(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * backend.sampleRate()) * backend.speakers());
    backend.mix(out.data(), out.size() / backend.speakers());
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    return peak;
  }

  engine::Content content;
  MixerBackend backend;
  engine::Audio audio;
};

class DummyDevice : public DummyDeviceToOpen {
 protected:
  void SetUp() override {
    DummyDeviceToOpen::SetUp();
    ASSERT_TRUE(backend.open());
    backend.attach(audio);
  }
};

}  // namespace

// The window opens the device after its first frame; what that frame asked
// for must not be lost, nor pile up without end if the device never opens.
TEST_F(DummyDeviceToOpen, WhatWasAskedForBeforeTheDeviceOpenedStartsWhenItOpens) {
  backend.attach(audio);
  audio.listenerVolume = 0.5f;
  audio.playMusic(content.findSound("Loop"), 0.6f);
  audio.play(content.findSound("Long"), 0.8f, 0);
  for (int i = 0; i < 2 * MixerBackend::kChannels; ++i) audio.play(content.findSound("Long"), 0.1f, 1);
  EXPECT_EQ(backend.playing(), 0);
  EXPECT_EQ(backend.held(), MixerBackend::kHeld);
  ASSERT_TRUE(backend.open());
  EXPECT_EQ(backend.held(), 0u);
  EXPECT_EQ(backend.playing(), MixerBackend::kChannels);  // every effect channel is taken
  EXPECT_FLOAT_EQ(backend.loudness(0), 0.3f);             // the music, at the listener's volume
  EXPECT_FLOAT_EQ(backend.loudness(1), 0.4f);             // the first clip first
  backend.setListenerVolume(1);
  EXPECT_FLOAT_EQ(backend.loudness(0), 0.6f);
  EXPECT_FLOAT_EQ(backend.loudness(1), 0.8f);
}

TEST_F(DummyDevice, PlaysClipsMadeOncePerClip) {
  audio.play(content.findSound("Long"), 1, 0);
  audio.play(content.findSound("Long"), 0.5f, 1);
  EXPECT_EQ(backend.clipsMade(), 1u);
  EXPECT_EQ(backend.playing(), 2);
  EXPECT_FLOAT_EQ(backend.loudness(1), 1);
  EXPECT_FLOAT_EQ(backend.loudness(2), 0.5f);
  audio.play(content.findSound("Broken"), 1, 2);
  audio.play(content.findSound("Broken"), 1, 3);
  EXPECT_EQ(backend.clipsMade(), 2u);
  EXPECT_EQ(backend.playing(), 2);  // the broken clip plays nothing ...
  EXPECT_EQ(std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                          [](const std::string& l) { return l.find("sound Broken: \"wave\" must be") == 0; }),
            1);                                  // ... and is reported once
  EXPECT_NEAR(peakOfNext(0.05f), 0.75f, 0.01f);  // both square waves at their volumes, 0.5 and 0.25
}

TEST_F(DummyDevice, ChannelsRunOutAndEffectsKeepOffTheMusicChannel) {
  for (int i = 0; i < MixerBackend::kChannels + 5; ++i) audio.play(content.findSound("Long"), 0.1f, 0);
  EXPECT_EQ(backend.playing(), MixerBackend::kChannels - 1);  // the rest are dropped
  EXPECT_EQ(backend.loudness(0), 0);
  audio.playMusic(content.findSound("Loop"), 0.8f);
  EXPECT_EQ(backend.playing(), MixerBackend::kChannels);
  EXPECT_FLOAT_EQ(backend.loudness(0), 0.8f);
  audio.playMusic({}, 1);  // silence
  EXPECT_EQ(backend.loudness(0), 0);
  EXPECT_EQ(backend.playing(), MixerBackend::kChannels - 1);
}

TEST_F(DummyDevice, AClipEndsAndTheMusicGoesRound) {
  audio.playMusic(content.findSound("Loop"), 1);
  audio.play(content.findSound("Short"), 1, 0);
  EXPECT_EQ(backend.playing(), 2);
  peakOfNext(0.1f);
  EXPECT_EQ(backend.playing(), 1);  // the short clip is over ...
  EXPECT_EQ(backend.loudness(1), 0);
  EXPECT_GT(peakOfNext(0.05f), 0.2f);  // ... and the loop, 0.02 s long, sounds on
}

TEST_F(DummyDevice, MusicAskedForBeforeTheBackendCameStartsWithIt) {
  engine::Audio early;  // a scene loaded before the sound device was open
  early.playMusic(content.findSound("Loop"), 0.6f);
  backend.attach(early);
  EXPECT_FLOAT_EQ(backend.loudness(0), 0.6f);
}

TEST_F(DummyDevice, TheListenerVolumeReachesWhatIsPlaying) {
  audio.playMusic(content.findSound("Loop"), 0.5f);
  audio.play(content.findSound("Long"), 0.8f, 0);
  audio.listenerVolume = 0;  // muted
  backend.setListenerVolume(0);
  EXPECT_EQ(backend.loudness(0), 0);
  EXPECT_EQ(backend.loudness(1), 0);
  EXPECT_EQ(peakOfNext(0.05f), 0);              // silence
  audio.play(content.findSound("Long"), 1, 1);  // not passed on while muted
  EXPECT_EQ(backend.playing(), 2);
  // Unmuted, with a click in the same frame before the listener volume is passed on:
  audio.listenerVolume = 1;
  audio.play(content.findSound("Long"), 1, 2);
  backend.setListenerVolume(1);
  EXPECT_FLOAT_EQ(backend.loudness(0), 0.5f);  // the music sounds again
  EXPECT_FLOAT_EQ(backend.loudness(1), 0.8f);
  EXPECT_FLOAT_EQ(backend.loudness(2), 1);
}

TEST(MixerBackend, NoSoundDeviceIsNotAnError) {
  while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);  // left running by an earlier backend
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  MixerBackend backend;
  EXPECT_FALSE(backend.open());
  EXPECT_TRUE(std::any_of(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                          [](const std::string& l) { return l.find("sound: no sound device") == 0; }));
  engine::Audio audio;
  backend.attach(audio);
  EXPECT_FALSE(static_cast<bool>(audio.backend));
  engine::Content content;
  content.addSound("Blip", Json::parse(R"({"wave": "sine"})"));
  audio.play(content.findSound("Blip"), 1, 0);  // recorded, not played
  EXPECT_EQ(audio.played().size(), 1u);
}
