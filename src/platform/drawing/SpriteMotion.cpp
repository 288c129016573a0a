/*
 * Turns a sprite's "motion" entry into settings, and those settings plus a time into the pose to
 * draw. Parsing collects errors and keeps the default for a value it rejects, so the periods and
 * lifetimes that are divided by later stay above zero. PoseAt, ParticleAt and DefeatAt hold no
 * state: they work from the age or clock they are given, so frames may be skipped or repeated
 * without drift. What looks random comes from Scatter, which returns the same number for the same
 * seed and indexes.
 */
#include "platform/drawing/SpriteMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Reads optional values from a JSON object. A missing key is silent; a bad one is reported with
// `where` in front and leaves the target as it was, so callers put the default in first.
class MotionReader {
 public:
  std::vector<std::string>& errors;
  std::string where;

  void error(const std::string& what) { errors.push_back("motion: " + where + what); }

  // A number of at least `least`; absent leaves `out`.
  void number(const Json& j, const char* key, float& out, float least) {
    if (!j.contains(key)) return;
    if (!j[key].is_number() || j[key].get<float>() < least) {
      error(std::string("\"") + key + "\" must be a number of at least " + Format(least));
      return;
    }
    out = j[key].get<float>();
  }
  void pair(const Json& j, const char* key, Vec2& out) {
    if (!j.contains(key)) return;
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      error(std::string("\"") + key + "\" must be [a, b]");
      return;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
  }
  void name(const Json& j, const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      error(std::string("\"") + key + "\" must name a sprite");
      return;
    }
    out = j[key].get<std::string>();
  }
  bool object(const Json& j, const char* key) {
    if (!j.contains(key)) return false;
    if (j[key].is_object()) return true;
    error(std::string("\"") + key + "\" must be an object {...}");
    return false;
  }

 private:
  // std::to_string writes six decimals, so the trailing zeros go, then a bare point: 0.01 arrives
  // as "0.010000" and leaves as "0.01"; 1 goes from "1.000000" to "1." to "1".
  static std::string Format(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

void ReadParticles(MotionReader& r, const Json& list, std::vector<ParticleGroup>& out) {
  if (!list.is_array()) {
    r.error("\"particles\" must be an array of groups");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& g = list[i];
    r.where = "particles[" + std::to_string(i) + "]: ";
    if (!g.is_object() || !g.contains("sprite")) {
      r.error("a group is {\"sprite\": name, \"count\": n, ...}");
      continue;
    }
    ParticleGroup p;
    r.name(g, "sprite", p.sprite);
    float count = static_cast<float>(p.count);
    r.number(g, "count", count, 1);
    // The cast drops the fraction and the cap limits the work per group: 2.9 gives 2, and 100
    // gives 64.
    p.count = std::min(64, static_cast<int>(count));
    r.number(g, "direction", p.direction, -360);
    r.number(g, "spread", p.spread, 0);
    r.pair(g, "speed", p.speed);
    r.number(g, "gravity", p.gravity, -100);
    r.number(g, "spin", p.spin, 0);
    r.number(g, "seconds", p.seconds, 0.01f);
    r.number(g, "grow", p.grow, 0);
    r.number(g, "delay", p.delay, 0);
    out.push_back(p);
  }
  r.where.clear();
}


}  // namespace

// Timings alone do not count as motion: a blink's "every" without its sprite has nothing to draw.
bool SpriteMotion::any() const {
  return breathe != 0 || !blink.empty() || !hurt.empty() || !pip.empty() || defeat != Defeat::None || aged();
}

std::vector<std::string> SpriteMotion::spritesNamed() const {
  std::vector<std::string> out;
  for (const std::string* s : {&blink, &hurt, &pip, &pipLost})
    if (!s->empty()) out.push_back(*s);
  for (const ParticleGroup& g : particles) out.push_back(g.sprite);
  return out;
}

SpriteMotion ParseSpriteMotion(const Json& def, std::vector<std::string>& errors) {
  SpriteMotion m;
  if (!def.is_object() || !def.contains("motion")) return m;
  MotionReader r{errors, ""};
  const Json& j = def["motion"];
  if (!j.is_object()) {
    r.error("\"motion\" must be an object {\"breathe\": ..., \"particles\": ...}");
    return m;
  }
  // Starts from the defaults, so a malformed pair is reported once and then passes the period
  // test. Both halves are taken together or not at all, because PoseAt divides by the period.
  Vec2 breathe{m.breathe, m.breatheSeconds};
  r.pair(j, "breathe", breathe);
  if (breathe.y > 0) m.breathe = breathe.x, m.breatheSeconds = breathe.y;
  else r.error("\"breathe\": its period must be above 0");
  if (r.object(j, "blink")) {
    r.name(j["blink"], "sprite", m.blink);
    r.number(j["blink"], "every", m.blinkEvery, 0.1f);
    r.number(j["blink"], "for", m.blinkFor, 0);
  }
  r.name(j, "hurt", m.hurt);
  if (r.object(j, "pips")) {
    r.name(j["pips"], "sprite", m.pip);
    r.name(j["pips"], "lost", m.pipLost);
    r.pair(j["pips"], "at", m.pipsAt);
    r.number(j["pips"], "spacing", m.pipSpacing, 0);
    if (m.pip.empty()) r.error("\"pips\" needs \"sprite\"");
  }
  if (r.object(j, "defeat")) {
    const Json& d = j["defeat"];
    // A missing or non-text kind ends in the same error as an unknown one. The defeat then stays
    // None, for which DefeatAt returns false at once.
    const std::string kind = d.contains("kind") && d["kind"].is_string() ? d["kind"].get<std::string>() : "";
    if (kind == "pop") m.defeat = SpriteMotion::Defeat::Pop;
    else if (kind == "fall") m.defeat = SpriteMotion::Defeat::Fall;
    else r.error("\"defeat\": \"kind\" must be \"pop\" or \"fall\"");
    r.number(d, "seconds", m.defeatSeconds, 0.01f);
  }
  if (r.object(j, "appear")) {
    r.number(j["appear"], "delay", m.appearDelay, 0);
    r.number(j["appear"], "seconds", m.appearSeconds, 0);
    r.number(j["appear"], "from", m.appearFrom, 0);
  }
  if (r.object(j, "fade")) {
    // The entry's presence alone turns the fade on: the default of -1 means none, so 0 goes in
    // first and stays if "after" is missing or bad.
    m.fadeAfter = 0;
    r.number(j["fade"], "after", m.fadeAfter, 0);
    r.number(j["fade"], "seconds", m.fadeSeconds, 0);
  }
  if (j.contains("particles")) ReadParticles(r, j["particles"], m.particles);
  return m;
}

MotionPose PoseAt(const SpriteMotion& m, Vec2 size, float age, float clock, uint32_t seed) {
  MotionPose p;
  p.pivot = {0, -size.y / 2};
  if (m.breathe != 0) {
    // The seeded phase keeps objects from breathing in step. At the peak, a `breathe` of 0.04
    // gives a scale of 0.98 by 1.04: the width gives way by half of what the height gains.
    const float phase = Scatter(seed, 1, 0);
    const float s = std::sin(kTwoPi * (clock / m.breatheSeconds + phase));
    p.scale = {1 - 0.5f * m.breathe * s, 1 + m.breathe * s};
  }
  if (!m.blink.empty()) {
    // The seeded offset is below one `blinkEvery`, so objects blink at different times. With 3.5
    // and 0.14, a shifted clock of 7.1 leaves 0.1, which is inside the blink.
    const float t = std::fmod(clock + m.blinkEvery * Scatter(seed, 2, 0), m.blinkEvery);
    p.blinking = t < m.blinkFor;
  }
  if (m.appearDelay > 0 || m.appearSeconds > 0) {
    const float t = age - m.appearDelay;
    if (t < 0) p.shown = false;
    const float grow = m.appearSeconds > 0 ? SmoothStep(t / m.appearSeconds) : 1;
    // Goes from `appearFrom` to 1: with 0.3, a `grow` of 0.5 gives 0.3 + 0.7 * 0.5 = 0.65. It
    // multiplies the breath's scale and does not replace it.
    const float s = m.appearFrom + (1 - m.appearFrom) * grow;
    p.scale = {p.scale.x * s, p.scale.y * s};
    p.pivot = {};  // an effect grows from its centre
  }
  if (m.fadeAfter >= 0) {
    const float t = age - m.fadeAfter;
    // Without a duration the sprite is cut off at `fadeAfter`, which also avoids a division by
    // zero.
    p.alpha = m.fadeSeconds > 0 ? 1 - SmoothStep(t / m.fadeSeconds) : (t < 0 ? 1.0f : 0.0f);
    if (p.alpha <= 0) p.shown = false;
  }
  return p;
}

bool ParticleAt(const ParticleGroup& g, int i, float spriteDegrees, float age, uint32_t seed, ParticlePose& out) {
  const uint32_t k = static_cast<uint32_t>(i);
  // The start slips by up to 15% of a life: under 0.12 for 0.8 seconds, so the whole group is gone
  // 0.92 seconds after its delay. Scatter's last index, 1 to 4 here, keeps the draws for start,
  // angle, speed and spin apart.
  const float t = age - g.delay - 0.15f * g.seconds * Scatter(seed, k, 1);  // they leave a little apart
  if (t < 0 || t >= g.seconds) return false;
  const float degrees = spriteDegrees + g.direction + g.spread * (2 * Scatter(seed, k, 2) - 1);
  const float angle = degrees * kDegToRad;
  const float speed = g.speed.x + (g.speed.y - g.speed.x) * Scatter(seed, k, 3);
  // A straight flight less the fall: straight up at speed 4 with gravity 9, 0.5 seconds give 2 -
  // 1.125 = 0.875. The sprite's angle turns the launch but not the pull.
  out.offset = {std::cos(angle) * speed * t, std::sin(angle) * speed * t - 0.5f * g.gravity * t * t};
  out.rotation = degrees + g.spin * (2 * Scatter(seed, k, 4) - 1) * t;  // a piece points the way it flies
  const float life = t / g.seconds;
  out.scale = 1 + (g.grow - 1) * life;
  out.alpha = 1 - SmoothStep((life - 0.55f) / 0.45f);
  return true;
}

bool DefeatAt(SpriteMotion::Defeat kind, float seconds, float age, DefeatPose& out) {
  // `seconds` must be above 0; the parser's least of 0.01 sees to that. On false `out` is left
  // untouched.
  const float t = age / seconds;
  if (t >= 1 || kind == SpriteMotion::Defeat::None) return false;
  out = {};
  if (kind == SpriteMotion::Defeat::Pop) {
    // A quick squash, then it swells and is gone.
    const float squash = t < 0.3f ? std::sin(t / 0.3f * 3.14159f) * 0.12f : 0;
    const float swell = 1 + 0.45f * SmoothStep((t - 0.3f) / 0.7f);
    out.scale = {swell + squash, swell - squash};
    out.alpha = 1 - SmoothStep((t - 0.45f) / 0.55f);
  } else {
    // It tips over backwards and drops.
    out.rotation = -90 * SmoothStep(t / 0.7f);
    // The drop follows the share of time gone, so it nears 0.6 units whatever the duration; at
    // half time it is 0.15.
    out.offset = {0, -0.6f * t * t};
    out.alpha = 1 - SmoothStep((t - 0.6f) / 0.4f);
  }
  return true;
}

float Scatter(uint32_t seed, uint32_t a, uint32_t b) {
  uint32_t h = seed * 0x9E3779B1u ^ (a + 0x7F4A7C15u) * 0x85EBCA77u ^ (b + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the largest result, 16777215 / 16777216, stays below
  // 1. All 32 bits could round up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace engine
