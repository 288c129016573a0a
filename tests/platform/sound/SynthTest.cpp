#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sound/Synth.h"

using engine::Json;

namespace {

// Samples per second. The sample positions in the tests rest on it: 0.5 s is 4000 samples.
constexpr int kRate = 8000;

// Uses EXPECT because ASSERT can't be used in a function that returns a value, so a failed parse
// is reported and the test goes on.
std::vector<float> Make(const char* def) {
  std::vector<engine::SynthNote> notes;
  std::string error;
  EXPECT_TRUE(engine::ParseSound(Json::parse(def), notes, error)) << error;
  return engine::Synthesize(notes, kRate);
}

// Upward zero crossings in [from, to): one per cycle of a pitched wave.
int Cycles(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Starts at 1 at the earliest, since it looks at the sample before.
  for (size_t i = std::max<size_t>(from, 1); i < to && i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

}  // namespace

TEST(Synth, EveryWaveHasItsPitchLengthAndLoudness) {
  for (const char* wave : {"square", "sine", "saw", "triangle"}) {
    SCOPED_TRACE(wave);
    std::string def = std::string(R"({"wave": ")") + wave +
                      R"(", "freq": 200, "duration": 0.5, "volume": 0.6, "attack": 0.01, "decay": 0.01})";
    std::vector<float> s = Make(def.c_str());
    ASSERT_EQ(s.size(), 4000u);
    // 200 cycles a second for half a second. One more or less is allowed for a crossing lost or
    // gained at the ends.
    EXPECT_NEAR(Cycles(s, 0, s.size()), 100, 1);
    // The fades take 80 samples at each end, so this range lies well inside the held part.
    EXPECT_NEAR(Peak(s, 1000, 3000), 0.6f, 0.01f);
    EXPECT_LE(Peak(s, 0, s.size()), 0.6f + 1e-6f);
  }
}

// The loudness rises over the attack, holds, and falls to silence at the end.
TEST(Synth, EnvelopeRisesHoldsAndDecays) {
  // The attack covers samples 0 to 800 and the decay the last 4000, so the halfway points are at
  // 400 and 6000.
  std::vector<float> s = Make(R"({"wave": "square", "freq": 100, "duration": 1, "volume": 1, "attack": 0.1, "decay": 0.5})");
  ASSERT_EQ(s.size(), 8000u);
  EXPECT_LT(std::abs(s[0]), 0.01f);
  EXPECT_NEAR(Peak(s, 350, 400), 0.47f, 0.04f);    // halfway up the attack
  EXPECT_NEAR(Peak(s, 1000, 4000), 1.0f, 1e-6f);   // held
  EXPECT_NEAR(Peak(s, 5950, 6050), 0.5f, 0.02f);   // halfway down the decay
  EXPECT_LT(std::abs(s.back()), 0.01f);
}

TEST(Synth, PitchSlidesFromFreqToFreqEnd) {
  std::vector<float> down = Make(R"({"wave": "sine", "freq": 800, "freqEnd": 200, "duration": 1})");
  std::vector<float> up = Make(R"({"wave": "sine", "freq": 200, "freqEnd": 800, "duration": 1})");
  // Compares the first quarter second with the last. An even slide averages 725 Hz and then 275
  // Hz, about 181 cycles against 69.
  EXPECT_GT(Cycles(down, 0, 2000), 2 * Cycles(down, 6000, 8000));
  EXPECT_GT(Cycles(up, 6000, 8000), 2 * Cycles(up, 0, 2000));
  EXPECT_NEAR(Cycles(down, 0, 8000), 500, 2);  // the average pitch over the slide
}

TEST(Synth, NotesPlayOneAfterTheOther) {
  std::vector<float> s = Make(R"({"notes": [{"wave": "sine", "freq": 100, "duration": 0.25},
                                             {"wave": "sine", "freq": 400, "duration": 0.5}]})");
  // 2000 samples for the first note and 4000 for the second, with no gap between, so the pitch
  // must change at sample 2000.
  ASSERT_EQ(s.size(), 6000u);
  EXPECT_NEAR(Cycles(s, 0, 2000), 25, 1);
  EXPECT_NEAR(Cycles(s, 2000, 6000), 200, 1);
}

// Noise is the same every time it is made, and a pitch makes it coarser.
TEST(Synth, NoiseIsRepeatableAndTakesItsRateFromFreq) {
  std::vector<float> a = Make(R"({"wave": "noise", "duration": 0.2, "volume": 1})");
  EXPECT_EQ(a, Make(R"({"wave": "noise", "duration": 0.2, "volume": 1})"));
  auto changes = [](const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i] != s[i - 1];
    return n;
  };
  std::vector<float> coarse = Make(R"({"wave": "noise", "freq": 100, "duration": 0.2, "volume": 1, "attack": 0, "decay": 0})");
  // The 1600 samples allow 1599 changes at most, so without a freq nearly each sample must be a
  // new value.
  EXPECT_GT(changes(a), 1500);
  EXPECT_LT(changes(coarse), 100 + 2 * 16 + 4);  // 20 values, plus the short fades at the ends
  EXPECT_GT(Peak(a, 0, a.size()), 0.5f);
}

TEST(Synth, ReportsBadDescriptions) {
  struct Case {
    const char* def;
    const char* message;
  };
  const Case cases[] = {
      {R"({"wave": "piano"})", "\"wave\" must be"},
      {R"({"freq": "high"})", "\"freq\" must be a number"},
      {R"({"duration": -1})", "\"duration\" must lie in 0..10"},
      {R"({"volume": 2})", "\"volume\" must lie in 0..1"},
      {R"({"notes": []})", "\"notes\" must be a list"},
      {R"({"notes": [{"wave": "sine"}, {"attack": "soon"}]})", "notes[1]: \"attack\" must be a number"},
      {R"(3)", "a note is an object"},
      {R"({"tracks": []})", "\"tracks\" must be a list of lists"},
      {R"({"tracks": [[{"wave": "sine"}], []]})", "\"tracks[1]\" must be a list of notes"},
      {R"({"tracks": [[{"wave": "sine"}], [{"wave": "sine"}, {"volume": 3}]]})", "tracks[1][1]: \"volume\" must lie in 0..1"},
  };
  for (const Case& c : cases) {
    std::vector<engine::SynthNote> notes;
    std::string error;
    EXPECT_FALSE(engine::ParseSound(Json::parse(c.def), notes, error)) << c.def;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.def << ": " << error;
  }
}

// Tracks start together and sound at once: each sample is the sum of what
// every track plays then, held to full scale; the sound lasts as its longest track.
TEST(Synth, TracksSoundTogetherMixedIntoOne) {
  const char* bass = R"({"wave": "square", "freq": 40, "duration": 1, "volume": 0.3, "attack": 0, "decay": 0})";
  const char* beat = R"({"wave": "square", "freq": 40, "duration": 0.25, "volume": 0.3, "attack": 0, "decay": 0})";
  const char* rest = R"({"wave": "square", "duration": 0.25, "volume": 0})";
  const std::vector<float> alone = Make(bass);
  const std::string both = std::string(R"({"tracks": [[)") + bass + "], [" + rest + "," + beat + "," + beat + "," + beat + "]]}";
  const std::vector<float> mixed = Make(both.c_str());
  ASSERT_EQ(mixed.size(), alone.size());
  const size_t quarter = mixed.size() / 4;
  EXPECT_FLOAT_EQ(mixed[quarter / 2], alone[quarter / 2]);  // the rest: the bass alone
  EXPECT_NEAR(mixed[quarter + quarter / 2], 2 * alone[quarter + quarter / 2], 1e-5f);  // 10 whole cycles apart: in phase, twice as loud
  const std::string loud = std::string(R"({"tracks": [[)") + R"({"wave": "square", "freq": 50, "duration": 0.5, "volume": 0.8}], [{"wave": "square", "freq": 50, "duration": 0.5, "volume": 0.8}]]})";
  for (float v : Make(loud.c_str())) ASSERT_LE(std::abs(v), 1.0f);
}

// A minute in all at most (the longest music loop lasts 5 s): a longer sound
// is refused, not synthesised into memory.
TEST(Synth, ASoundLastsAMinuteAtMost) {
  Json notes = Json::array();
  // Six notes of 10 s, the longest a note may be, make exactly 60 s, which is still accepted. The
  // 0.01 s note added later tips it over, and the error names that note.
  for (int i = 0; i < 6; ++i) notes.push_back({{"duration", 10}});
  std::vector<engine::SynthNote> got;
  std::string error;
  EXPECT_TRUE(engine::ParseSound({{"notes", notes}}, got, error)) << error;
  notes.push_back({{"duration", 0.01}});
  EXPECT_FALSE(engine::ParseSound({{"notes", notes}}, got, error));
  EXPECT_EQ(error, "notes[6]: the sound would last more than 60 s (the most a sound may)");
}

TEST(Synth, ANoteShorterThanItsFadesStillStartsAndEndsSilent) {
  // The note has 80 samples, but its fades ask for 4000 each. They must shrink to fit: an attack
  // left at full length would get no louder than 80 / 4000 = 0.02, far from the 0.8 expected
  // below.
  std::vector<float> s = Make(R"({"wave": "square", "freq": 100, "duration": 0.01, "volume": 1, "attack": 0.5, "decay": 0.5})");
  ASSERT_EQ(s.size(), 80u);
  EXPECT_LT(std::abs(s.front()), 0.05f);
  EXPECT_LT(std::abs(s.back()), 0.05f);
  EXPECT_GT(Peak(s, 0, s.size()), 0.8f);
}

// Every sound of the game, as the content keeps it once read, makes the very samples that its
// description in the file makes; a broken one stays a description, for the check to report.
TEST(CompactSound, TheGamesSoundsSynthesiseAsTheirDescriptions) {
  const std::string folder = TRICKSHOT_SOURCE_DIR "/content";
  engine::Content content;
  content.loadFolder(folder);
  ASSERT_FALSE(content.sounds().empty());
  for (const auto& [name, kept] : content.sounds()) {
    std::string error;
    std::optional<Json> table = engine::ReadJsonFile(folder + "/" + content.soundFile(name), error);
    ASSERT_TRUE(table) << error;
    std::vector<engine::SynthNote> fromFile, fromKept;
    ASSERT_TRUE(engine::ParseSound(table->at(name), fromFile, error)) << name << ": " << error;
    EXPECT_TRUE(kept.is_binary()) << name;
    ASSERT_TRUE(engine::ParseSound(kept, fromKept, error)) << name << ": " << error;
    EXPECT_EQ(engine::Synthesize(fromFile, 44100), engine::Synthesize(fromKept, 44100)) << name;
  }

  Json broken = Json::parse(R"({"wave": "hum", "freq": 440})");
  engine::CompactSound(broken);
  std::vector<engine::SynthNote> notes;
  std::string error;
  EXPECT_FALSE(engine::ParseSound(broken, notes, error));
  EXPECT_NE(error.find("\"wave\" must be"), std::string::npos) << error;
}
