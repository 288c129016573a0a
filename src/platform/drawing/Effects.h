// Passing effects that only change how a frame looks: a camera jolt, a flash
// and a shake of one object, a short text over an object or a place, the fade
// of a scene change. Game code asks for them; the window's renderer reads
// them and lets them run out in real time. Nothing here touches objects or
// physics, so headless runs are the same with or without them. With reduced
// motion (engine::Settings) there is no camera jolt, no flash, no shake and no
// fade; the texts stay.
#pragma once

#include <string>
#include <vector>

#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace engine {

class Effects {
 public:
  // Adds a jolt of up to `magnitude` world units that dies out over `seconds`.
  static void ShakeCamera(float magnitude, float seconds);
  // The object's sprite goes white and back, and shakes sideways by `shake` units.
  static void Hit(ObjectId object, float seconds, float shake);
  // A text over the object while it lives (`seconds` < 0: as long as it lives).
  static void Label(ObjectId object, std::string text, float seconds = -1);
  // A text at a world position that rises and fades.
  static void Caption(Vec2 at, std::string text, float seconds);
  // The next frames come up from black.
  static void Fade(float seconds);
  // The object leaves a short trail while it flies.
  static void Trail(ObjectId object);
  // The object looks hurt (its sprite's "hurt" look) from now on.
  static void Hurt(ObjectId object);
  // The object shows `left` of its `total` hit points (its sprite's "pips").
  static void HitPoints(ObjectId object, int left, int total);
  // A ring that widens from `at` to `radius` world units and fades.
  static void Ring(Vec2 at, float radius);
  // What is left of a defeated object: its sprite, going by the sprite's "defeat" motion.
  static void Defeated(const SpriteRef& sprite, Vec2 at, float degrees, Vec2 scale);

  // Runs every effect on by `seconds` of real time (the renderer, once a frame).
  static void Advance(float seconds);
  // The renderer drew an object that has effects: its centre and the top of its sprite.
  static void Seen(ObjectId object, Vec2 centre, Vec2 top);
  static void Clear();

  // What the frame shows now.
  static Vec2 CameraOffset();
  static float FlashOf(ObjectId object);  // 0 none .. 1 white
  static float ShakeOf(ObjectId object);  // sideways offset, world units
  static float FadeAlpha();               // 0 clear .. 1 black
  struct Text {
    Vec2 at;  // world units
    std::string text;
    float alpha = 1;
    float rise = 0;  // world units above its place
  };
  static std::vector<Text> Texts();
  // Each trail's recent centres, oldest first.
  static std::vector<std::vector<Vec2>> Trails();
  static bool HurtOf(ObjectId object);
  struct Pips {
    int left = 0, total = 0;  // total 0: none shown
    float sinceLoss = 1e9f;   // seconds since the last one was lost
  };
  static Pips PipsOf(ObjectId object);
  struct RingShown {
    Vec2 at;
    float radius = 0, alpha = 0;  // world units now; 1 new .. 0 gone
  };
  static std::vector<RingShown> Rings();
  struct Remains {
    SpriteRef sprite;
    Vec2 at, scale;
    float degrees = 0, age = 0;  // seconds since the defeat
  };
  static const std::vector<Remains>& Defeats();
  // Whether any object has a flash, shake, label, look or pips (the renderer's fast path).
  static bool AnyOnObjects();
};

}  // namespace engine
