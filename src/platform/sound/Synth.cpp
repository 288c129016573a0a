/*
 * Reads a JSON sound description into a flat list of notes and renders that list as mono float
 * samples. ReadSequence gives the notes of a track absolute start times, while other notes keep a
 * negative start and follow the note before. Synthesize adds the notes into one buffer, so tracks
 * overlap there, and clamps the sum only at the end. No state is kept between calls: the same
 * notes and rate give the same samples.
 */
#include "platform/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxDuration = 10;      // seconds per note
constexpr float kMaxSound = 60;         // seconds of all the notes; the longest music loop lasts 5
constexpr float kMaxFrequency = 20000;  // Hz
constexpr float kEdge = 0.002f;         // seconds: the shortest fade, so notes never click

struct WaveName {
  const char* name;
  SynthNote::Wave wave;
};
// ReadNote's error text spells these names out again, so a new wave needs its name in both places
// and a case in Synthesize.
constexpr WaveName kWaves[] = {{"square", SynthNote::Wave::Square},
                               {"sine", SynthNote::Wave::Sine},
                               {"saw", SynthNote::Wave::Saw},
                               {"triangle", SynthNote::Wave::Triangle},
                               {"noise", SynthNote::Wave::Noise}};

bool ReadNote(const Json& j, SynthNote& n, std::string& error) {
  if (!j.is_object()) return error = "a note is an object {\"wave\": ..., \"freq\": ..., ...}", false;
  if (j.contains("wave")) {
    const Json& w = j["wave"];
    auto it = std::find_if(std::begin(kWaves), std::end(kWaves),
                           [&](const WaveName& x) { return w.is_string() && w.get<std::string>() == x.name; });
    if (it == std::end(kWaves))
      return error = "\"wave\" must be \"square\", \"sine\", \"saw\", \"triangle\" or \"noise\"", false;
    n.wave = it->wave;
  }
  // Noise starts without a pitch instead of at the default 440 Hz; a "freq" in the description
  // still replaces this below.
  if (n.wave == SynthNote::Wave::Noise) n.freq = 0;
  struct Field {
    const char* key;
    float* into;
    float min, max;
  };
  const Field fields[] = {{"freq", &n.freq, 0, kMaxFrequency},     {"freqEnd", &n.freqEnd, 0, kMaxFrequency},
                          {"duration", &n.duration, 0, kMaxDuration}, {"volume", &n.volume, 0, 1},
                          {"attack", &n.attack, 0, kMaxDuration},   {"decay", &n.decay, 0, kMaxDuration}};
  for (const Field& f : fields) {
    if (!j.contains(f.key)) continue;
    if (!j[f.key].is_number()) return error = std::string("\"") + f.key + "\" must be a number", false;
    float v = j[f.key].get<float>();
    // Written as a negated test so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= f.min && v <= f.max))
      return error = std::string("\"") + f.key + "\" must lie in " + std::to_string(static_cast<int>(f.min)) +
                     ".." + std::to_string(static_cast<int>(f.max)),
             false;
    *f.into = v;
  }
  return true;
}

float Envelope(const SynthNote& n, float t) {
  float attack = std::max(n.attack, kEdge), decay = std::max(n.decay, kEdge);
  // With attack 0.01, decay 0.05 and duration 0.03, k is 0.5: the attack becomes 0.005 and the
  // decay 0.025, which together fill the note exactly.
  if (attack + decay > n.duration) {  // a short note shares its time between the two
    float k = n.duration / (attack + decay);
    attack *= k, decay *= k;
  }
  float e = 1;
  if (t < attack) e = t / attack;
  float left = n.duration - t;
  if (left < decay) e = std::min(e, std::max(0.0f, left / decay));
  return e;
}

// One list of notes, one after the other from `start`; false with the reason.
bool ReadSequence(const Json& list, const std::string& where, float start, std::vector<SynthNote>& notes,
                  std::string& error) {
  if (!list.is_array() || list.empty()) return error = "\"" + where + "\" must be a list of notes", false;
  // Counted afresh for each list, so every track has the 60 s limit to itself.
  double seconds = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    SynthNote n;
    const std::string at = where + "[" + std::to_string(i) + "]: ";
    if (!ReadNote(list[i], n, error)) return error = at + error, false;
    // Set before the duration is added: track notes of 0.5 s and 0.25 s start at 0 and 0.5.
    n.start = start < 0 ? -1 : static_cast<float>(start + seconds);
    if ((seconds += n.duration) > kMaxSound)
      return error = at + "the sound would last more than " + std::to_string(static_cast<int>(kMaxSound)) +
                     " s (the most a sound may)",
             false;
    notes.push_back(n);
  }
  return true;
}

}  // namespace

// On failure the note that did not read is left out and those before it stay in `notes`. When both
// keys are present, "tracks" is taken and "notes" is ignored.
bool ParseSound(const Json& def, std::vector<SynthNote>& notes, std::string& error) {
  notes.clear();
  if (def.is_binary()) {
    const auto& bytes = def.get_binary();
    // The packed form is the raw memory of SynthNote, so a change to that struct changes the
    // format; the division drops an incomplete note at the end.
    notes.resize(bytes.size() / sizeof(SynthNote));
    std::memcpy(notes.data(), bytes.data(), notes.size() * sizeof(SynthNote));
    return true;
  }
  if (def.is_object() && def.contains("tracks")) {
    const Json& tracks = def["tracks"];
    if (!tracks.is_array() || tracks.empty()) return error = "\"tracks\" must be a list of lists of notes", false;
    for (size_t t = 0; t < tracks.size(); ++t)
      if (!ReadSequence(tracks[t], "tracks[" + std::to_string(t) + "]", 0, notes, error)) return false;
    return true;
  }
  if (def.is_object() && def.contains("notes")) {
    return ReadSequence(def["notes"], "notes", -1, notes, error);
  }
  SynthNote n;
  if (!ReadNote(def, n, error)) return false;
  notes.push_back(n);
  return true;
}

void CompactSound(Json& def) {
  std::vector<SynthNote> notes;
  std::string error;
  // A value already packed stops here, so a second call changes nothing.
  if (def.is_binary() || !ParseSound(def, notes, error)) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(notes.data());
  def = Json::binary(std::vector<std::uint8_t>(bytes, bytes + notes.size() * sizeof(SynthNote)));
}

std::vector<float> Synthesize(const std::vector<SynthNote>& notes, int sampleRate) {
  std::vector<float> out;
  if (sampleRate <= 0) return out;
  size_t cursor = 0;  // where a note without a start of its own begins
  for (const SynthNote& n : notes) {
    const size_t count = static_cast<size_t>(std::lround(n.duration * sampleRate));
    // A track's note goes to its own place, which may lie inside samples already written; the
    // others begin at the end of the note before.
    const size_t from = n.start < 0 ? cursor : static_cast<size_t>(std::lround(n.start * sampleRate));
    cursor = from + count;
    if (out.size() < cursor) out.resize(cursor, 0.0f);
    const float end = n.freqEnd < 0 ? n.freq : n.freqEnd;
    double phase = 0;  // in cycles; summing the frequency keeps a slide smooth
    uint32_t seed = 0x2545F491u;
    float held = 0;
    for (size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
      // Dividing by count - 1 makes the last sample land on `end`: 440 to 220 over three samples
      // gives 440, 330, 220. A single sample would divide by zero, so it keeps freq.
      const float f = count > 1 ? n.freq + (end - n.freq) * static_cast<float>(i) / static_cast<float>(count - 1) : n.freq;
      const double before = phase;
      phase += f / sampleRate;
      const double frac = phase - std::floor(phase);
      float v = 0;
      switch (n.wave) {
        case SynthNote::Wave::Square: v = frac < 0.5 ? 1.0f : -1.0f; break;
        case SynthNote::Wave::Sine: v = static_cast<float>(std::sin(kTwoPi * phase)); break;
        case SynthNote::Wave::Saw: v = static_cast<float>(2 * frac - 1); break;
        case SynthNote::Wave::Triangle: v = static_cast<float>(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac); break;
        case SynthNote::Wave::Noise:
          // A new value each time the phase passes a whole cycle (or every sample without a pitch).
          if (i == 0 || f <= 0 || std::floor(phase) != std::floor(before)) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits fit a float exactly; divided by 2^23 they span 0 to just under 2,
            // so the value lies from -1 to just under 1.
            held = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
          }
          v = held;
          break;
      }
      out[from + i] += v * n.volume * Envelope(n, t);
    }
  }
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);  // tracks sounding together may add up past full scale
  return out;
}

}  // namespace engine
