// How a sprite moves while it is drawn: an idle breath and blink, a look once
// hurt, hit-point pips, the way it goes at a defeat, and for effects a delayed
// appearance, a fade and bursts of particles. Read from the sprite's
// "motion" entry; worked out from real time by the window's renderer only, so
// nothing here changes an object, a position or a headless run.
//
//   "motion": {"breathe": [0.04, 2.6],
//              "blink": {"sprite": "EnemyLids", "every": 3.5, "for": 0.14},
//              "hurt": "EnemyBruises",
//              "pips": {"sprite": "HitPip", "lost": "HitPipLost", "at": [0, 1.1], "spacing": 0.34},
//              "defeat": {"kind": "pop", "seconds": 0.3},
//              "appear": {"delay": 0.25, "seconds": 0.2, "from": 0.3},
//              "fade": {"after": 0.6, "seconds": 0.4},
//              "particles": [{"sprite": "Chip", "count": 6, "direction": 90, "spread": 70,
//                             "speed": [2, 5], "gravity": 9, "spin": 360, "seconds": 0.8, "grow": 1}]}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Math.h"

namespace engine {

struct ParticleGroup {
  std::string sprite;      // drawn for every particle
  int count = 6;
  float direction = 90;    // degrees in the sprite's own frame (90: its up)
  float spread = 180;      // each particle leaves within +- this many degrees of `direction`
  Vec2 speed{1, 3};        // world units per second, least and most
  float gravity = 0;       // world units per second squared, pulling down
  float spin = 0;          // degrees per second at most, either way
  float seconds = 0.6f;    // life of a particle
  float grow = 1;          // its scale at the end of its life
  float delay = 0;         // seconds after the sprite is first drawn
};

struct SpriteMotion {
  float breathe = 0, breatheSeconds = 2.5f;  // vertical stretch about the sprite's bottom, and its period
  std::string blink;                          // drawn over the sprite for `blinkFor` seconds every `blinkEvery`
  float blinkEvery = 3, blinkFor = 0.15f;
  std::string hurt;                           // drawn over the sprite once its object is hurt
  std::string pip, pipLost;                   // one per hit point, full and lost
  Vec2 pipsAt{0, 1};
  float pipSpacing = 0.34f;
  enum class Defeat { None, Pop, Fall };
  Defeat defeat = Defeat::None;               // how the sprite goes when its object is defeated
  float defeatSeconds = 0.35f;
  float appearDelay = 0, appearSeconds = 0, appearFrom = 1;
  float fadeAfter = -1, fadeSeconds = 0;      // no fade while fadeAfter < 0
  std::vector<ParticleGroup> particles;

  bool any() const;
  // Whether the drawing depends on how long ago the sprite was first drawn.
  bool aged() const { return appearDelay > 0 || appearSeconds > 0 || fadeAfter >= 0 || !particles.empty(); }
  // Every sprite named, for the content check.
  std::vector<std::string> spritesNamed() const;
};

// Reads "motion" of a sprite definition (absent: no motion); errors are appended.
SpriteMotion ParseSpriteMotion(const Json& def, std::vector<std::string>& errors);

// The sprite at one moment: `age` seconds since it was first drawn, `clock`
// the renderer's running time, `seed` tells objects apart.
struct MotionPose {
  Vec2 scale{1, 1};  // multiplies the object's scale, about `pivot`
  Vec2 pivot;        // sprite units
  float alpha = 1;
  bool shown = true;
  bool blinking = false;
};
MotionPose PoseAt(const SpriteMotion& motion, Vec2 spriteSize, float age, float clock, uint32_t seed);

// Particle `i` of a group at `age`: false once it is gone (or before it leaves).
struct ParticlePose {
  Vec2 offset;        // world units from the sprite's centre
  float rotation = 0; // degrees: the way it flies, turned by its spin
  float scale = 1;
  float alpha = 1;
};
bool ParticleAt(const ParticleGroup& group, int i, float spriteDegrees, float age, uint32_t seed, ParticlePose& out);

// A defeated sprite `age` seconds after the defeat: false once it is gone.
struct DefeatPose {
  Vec2 offset;        // world units
  float rotation = 0; // degrees, added
  Vec2 scale{1, 1};   // about the sprite's bottom
  float alpha = 1;
};
bool DefeatAt(SpriteMotion::Defeat kind, float seconds, float age, DefeatPose& out);

// A number in [0, 1) from a seed and two indexes, the same on every run.
float Scatter(uint32_t seed, uint32_t a, uint32_t b);

}  // namespace engine
