/*
 * Keeps the short-lived visual effects in one shared state and answers what they look like at the
 * moment. Calls such as Hit, Caption or ShakeCamera store an effect with its timer, Advance runs
 * the timers down and drops what is over, and the getters turn the time left into strengths,
 * alphas and offsets. Effects tied to an object also need Seen between calls of Advance, or their
 * entry soon goes. Reduced motion silences only the shakes, the flash and the fade, at the
 * getters, while their timers run on.
 */
#include "platform/drawing/Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Settings.h"

namespace engine {

namespace {

constexpr size_t kMaxEntries = 64;  // headless runs never advance them; keep the newest

struct ObjectEffect {
  ObjectId object;
  float hitLeft = 0, hitLength = 0, shake = 0;
  std::string label;
  float labelLeft = 0;  // < 0: while the object lives
  bool trail = false, hurt = false;
  int pipsLeft = 0, pipsTotal = 0;
  // Starts huge so that an object that has lost nothing yet doesn't look freshly hurt.
  float sinceLoss = 1e9f;
  std::vector<Vec2> points;  // the trail, oldest first
  Vec2 top;
  int unseen = 0;  // frames drawn without it: gone when it passes 2
};
constexpr size_t kTrailPoints = 8;

struct CaptionEffect {
  Vec2 at;
  std::string text;
  float left = 0, length = 0;
};

struct RingEffect {
  Vec2 at;
  float radius = 0, age = 0;
};
constexpr float kRingSeconds = 0.45f;
constexpr float kRemainsSeconds = 3;  // longer than any defeat motion

struct State {
  float shakeMagnitude = 0, shakeLeft = 0, shakeLength = 0, clock = 0;
  float fadeLeft = 0, fadeLength = 0;
  std::vector<ObjectEffect> objects;
  std::vector<CaptionEffect> captions;
  std::vector<RingEffect> rings;
  std::vector<Effects::Remains> remains;
};

State& S() {
  static State s;
  return s;
}

// Adds `item`, making room by dropping the oldest at kMaxEntries.
template <class T>
void Append(std::vector<T>& list, T item) {
  if (list.size() >= kMaxEntries) list.erase(list.begin());
  list.push_back(std::move(item));
}

// Finds the object's entry or makes one. The reference points into a vector, so it holds only
// until the next call that adds or removes entries.
ObjectEffect& EntryOf(ObjectId id) {
  auto& list = S().objects;
  auto it = std::find_if(list.begin(), list.end(), [&](const ObjectEffect& e) { return e.object == id; });
  if (it != list.end()) return *it;
  if (list.size() >= kMaxEntries) {
    // An enemy's look and pips outlast any number of trails and flashes.
    auto old = std::find_if(list.begin(), list.end(), [](const ObjectEffect& e) { return !e.hurt && e.pipsTotal == 0; });
    // With no entry free of hurt and pips, the oldest goes, so the list never passes kMaxEntries.
    list.erase(old == list.end() ? list.begin() : old);
  }
  ObjectEffect& e = list.emplace_back();
  e.object = id;
  return e;
}

const ObjectEffect* Find(ObjectId id) {
  for (const ObjectEffect& e : S().objects)
    if (e.object == id) return &e;
  return nullptr;
}

// Asked at each query, so a change of the setting shows at once, even for effects already running.
bool Calm() { return Settings::reducedMotion; }

}  // namespace

void Effects::ShakeCamera(float magnitude, float seconds) {
  State& s = S();
  // Jolts add up to a point, so a chain of explosions builds.
  s.shakeMagnitude = std::min(s.shakeMagnitude * (s.shakeLength > 0 ? s.shakeLeft / s.shakeLength : 0) + magnitude,
                              3 * magnitude);
  // Length restarts together with the time left, so the strength begins again at full. A jolt of 1
  // that is half over counts 0.5, and another jolt of 1 makes it 1.5.
  s.shakeLength = s.shakeLeft = std::max(s.shakeLeft, seconds);
}

void Effects::Hit(ObjectId object, float seconds, float shake) {
  ObjectEffect& e = EntryOf(object);
  e.hitLeft = e.hitLength = seconds;
  e.shake = shake;
}

void Effects::Label(ObjectId object, std::string text, float seconds) {
  ObjectEffect& e = EntryOf(object);
  e.label = std::move(text);
  e.labelLeft = seconds;
}

void Effects::Caption(Vec2 at, std::string text, float seconds) {
  Append(S().captions, {at, std::move(text), seconds, seconds});
}

void Effects::Fade(float seconds) { S().fadeLeft = S().fadeLength = seconds; }

void Effects::Trail(ObjectId object) { EntryOf(object).trail = true; }

void Effects::Hurt(ObjectId object) { EntryOf(object).hurt = true; }

void Effects::HitPoints(ObjectId object, int left, int total) {
  ObjectEffect& e = EntryOf(object);
  // A new entry has pipsLeft 0, so the first report of 3 is no loss; going from 3 to 2 is one and
  // restarts sinceLoss.
  if (left < e.pipsLeft) e.sinceLoss = 0;
  e.pipsLeft = std::max(0, left);
  e.pipsTotal = std::max(0, total);
}

void Effects::Ring(Vec2 at, float radius) {
  Append(S().rings, {at, radius, 0});
}

void Effects::Defeated(const SpriteRef& sprite, Vec2 at, float degrees, Vec2 scale) {
  Append(S().remains, {.sprite = sprite, .at = at, .scale = scale, .degrees = degrees});
}

// Only refreshes an entry that exists; an object without effects gets none here. A trail gains one
// point per call and keeps the last kTrailPoints.
void Effects::Seen(ObjectId object, Vec2 centre, Vec2 top) {
  for (ObjectEffect& e : S().objects) {
    if (!(e.object == object)) continue;
    e.unseen = 0;
    e.top = top;
    if (!e.trail) return;
    if (e.points.size() >= kTrailPoints) e.points.erase(e.points.begin());
    e.points.push_back(centre);
    return;
  }
}

void Effects::Advance(float dt) {
  State& s = S();
  s.clock += dt;
  s.shakeLeft = std::max(0.0f, s.shakeLeft - dt);
  if (s.shakeLeft <= 0) s.shakeMagnitude = 0;
  s.fadeLeft = std::max(0.0f, s.fadeLeft - dt);
  for (ObjectEffect& e : s.objects) {
    // Seen sets this back to 0, so an entry goes at the third Advance in a row without it,
    // whatever its timers say.
    e.unseen += 1;
    e.hitLeft = std::max(0.0f, e.hitLeft - dt);
    e.sinceLoss += dt;
    if (e.labelLeft > 0) e.labelLeft = std::max(0.0f, e.labelLeft - dt);
    // A timed label lands on exactly 0 through the clamp above and is cleared here; a negative
    // labelLeft passes both tests and stays.
    if (e.labelLeft == 0) e.label.clear();
  }
  std::erase_if(s.objects, [](const ObjectEffect& e) {
    // A seen entry stays while anything on it still counts: a flash, a label, a trail, the hurt
    // look or pips.
    return e.unseen > 2 || (e.hitLeft <= 0 && e.label.empty() && !e.trail && !e.hurt && e.pipsTotal == 0);
  });
  for (RingEffect& r : s.rings) r.age += dt;
  std::erase_if(s.rings, [](const RingEffect& r) { return r.age >= kRingSeconds; });
  for (Remains& r : s.remains) r.age += dt;
  std::erase_if(s.remains, [](const Remains& r) { return r.age >= kRemainsSeconds; });
  for (CaptionEffect& c : s.captions) c.left -= dt;
  std::erase_if(s.captions, [](const CaptionEffect& c) { return c.left <= 0; });
}

void Effects::Clear() { S() = State{}; }

Vec2 Effects::CameraOffset() {
  const State& s = S();
  if (Calm() || s.shakeLeft <= 0 || s.shakeLength <= 0) return {};
  // Fades in a straight line: with a quarter of the time left, a quarter of the magnitude remains.
  const float strength = s.shakeMagnitude * s.shakeLeft / s.shakeLength;
  // Two unrelated wobbles, quick enough to read as a jolt.
  return {strength * std::sin(s.clock * 91.0f), strength * std::sin(s.clock * 67.0f + 1.3f)};
}

float Effects::FlashOf(ObjectId object) {
  const ObjectEffect* e = Find(object);
  if (Calm() || !e || e->hitLength <= 0) return 0;
  return e->hitLeft / e->hitLength;
}

float Effects::ShakeOf(ObjectId object) {
  const ObjectEffect* e = Find(object);
  if (Calm() || !e || e->hitLength <= 0) return 0;
  const float left = e->hitLeft / e->hitLength;
  // The sine runs on the seconds since the hit: for a hit of 0.2 s with 0.15 s left, that is 0.05
  // s, at three quarters of the shake.
  return e->shake * left * std::sin((1 - left) * e->hitLength * 60.0f);
}

float Effects::FadeAlpha() {
  const State& s = S();
  if (Calm() || s.fadeLength <= 0) return 0;
  return s.fadeLeft / s.fadeLength;
}

std::vector<Effects::Text> Effects::Texts() {
  std::vector<Text> out;
  for (const ObjectEffect& e : S().objects)
    if (!e.label.empty() && e.unseen <= 1) out.push_back({.at = e.top, .text = e.label});
  for (const CaptionEffect& c : S().captions) {
    const float done = 1 - c.left / c.length;
    // Opaque for the first half, then fading: at done = 0.75 the alpha is 0.5 and the text has
    // risen 1.125.
    out.push_back({.at = c.at, .text = c.text, .alpha = std::min(1.0f, 2 * (1 - done)), .rise = done * 1.5f});
  }
  return out;
}

std::vector<std::vector<Vec2>> Effects::Trails() {
  std::vector<std::vector<Vec2>> out;
  for (const ObjectEffect& e : S().objects)
    if (e.trail && e.points.size() > 1) out.push_back(e.points);
  return out;
}

bool Effects::HurtOf(ObjectId object) {
  const ObjectEffect* e = Find(object);
  return e && e->hurt;
}

Effects::Pips Effects::PipsOf(ObjectId object) {
  const ObjectEffect* e = Find(object);
  if (!e) return {};
  return {e->pipsLeft, e->pipsTotal, e->sinceLoss};
}

std::vector<Effects::RingShown> Effects::Rings() {
  std::vector<RingShown> out;
  for (const RingEffect& r : S().rings) {
    const float t = r.age / kRingSeconds;
    // The square root makes the ring grow fast at first: at t = 0.25 it has 0.65 of its radius,
    // and the last value is 0.75.
    out.push_back({r.at, r.radius * (0.3f + 0.7f * std::sqrt(t)), 1 - t});
  }
  return out;
}

// Refers to the live list, which Defeated, Advance and Clear change, so read it before calling
// them.
const std::vector<Effects::Remains>& Effects::Defeats() { return S().remains; }

bool Effects::AnyOnObjects() { return !S().objects.empty(); }

}  // namespace engine
