// Turns a sound description of the content into samples:
//   {"wave": "square" | "sine" | "saw" | "triangle" | "noise", "freq": 440,
//    "freqEnd": 220, "duration": 0.15, "volume": 0.6, "attack": 0.005, "decay": 0.1}
// or {"notes": [{...}, {...}]} played one after the other, 60 s in all at
// most, or {"tracks": [[{...}, ...], [{...}, ...]]}: several such lists that
// start together and sound at once (a bass, chords, a drum), mixed into one. The pitch slides from freq to freqEnd over the note; the loudness
// rises over `attack` seconds, holds, and falls to silence over the last
// `decay` seconds. Noise takes a new random value `freq` times a second
// (absent or 0: every sample), from a fixed seed, so a clip always sounds the
// same. Every note fades in and out over at least 2 ms so that it never
// clicks. Pure: no device.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/Content.h"

namespace engine {

struct SynthNote {
  enum class Wave { Square, Sine, Saw, Triangle, Noise };
  Wave wave = Wave::Square;
  float freq = 440, freqEnd = -1;  // freqEnd < 0: same as freq
  float duration = 0.1f;           // seconds
  float volume = 0.5f;             // 0..1
  float attack = 0.005f, decay = 0.05f;
  float start = -1;                // seconds from the sound's start; < 0: right after the note before
};

// Reads a description; false with the reason in `error` (the notes read so far are kept).
// A description kept by CompactSound reads back as the notes it was made of.
bool ParseSound(const Json& def, std::vector<SynthNote>& notes, std::string& error);
// Replaces a description that reads by its notes, packed into a small binary value: the music's
// tables take a small part of the memory that way. One that does not read is left as it is, so
// that the check can still say why.
void CompactSound(Json& def);
static_assert(std::is_trivially_copyable_v<SynthNote>, "CompactSound copies notes as bytes");

// Mono samples from -1 to 1 at `sampleRate`.
std::vector<float> Synthesize(const std::vector<SynthNote>& notes, int sampleRate);

}  // namespace engine
