#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sound/MixerBackend.h"

using engine::Json;

// SDL's dummy sound driver: a real mixer without a sound card.
TEST(MixerBackend, PlaysClipsMadeOncePerClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Content content;
  content.addSound("Blip", Json::parse(R"({"wave": "square", "freq": 660, "duration": 0.05, "volume": 0.5})"));
  content.addSound("Broken", Json::parse(R"({"wave": "piano"})"));
  engine::MixerBackend backend;
  ASSERT_TRUE(backend.open());
  engine::Audio audio;
  backend.attach(audio);
  audio.play(content.findSound("Blip"), 1, 0);
  audio.play(content.findSound("Blip"), 0.5f, 1);
  EXPECT_EQ(backend.clipsMade(), 1u);
  EXPECT_EQ(Mix_Playing(-1), 2);
  audio.play(content.findSound("Broken"), 1, 2);
  audio.play(content.findSound("Broken"), 1, 3);
  EXPECT_EQ(backend.clipsMade(), 2u);
  EXPECT_EQ(Mix_Playing(-1), 2);  // the broken clip plays nothing ...
  EXPECT_EQ(std::count_if(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                          [](const std::string& l) { return l.find("sound Broken: \"wave\" must be") == 0; }),
            1);  // ... and is reported once
  // The listener volume reaches what is already playing.
  backend.setListenerVolume(0);
  for (int c = 0; c < 24; ++c) {
    if (Mix_Playing(c)) {
      EXPECT_EQ(Mix_Volume(c, -1), 0);
    }
  }
}

TEST(MixerBackend, NoSoundDeviceIsNotAnError) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::MixerBackend backend;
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
