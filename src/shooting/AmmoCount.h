// The shots of a level: the class-wide counter, set from AmmoLevel when the
// level starts, and its two interface pictures (the count and the bullet type).
#pragma once

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Handle.h"
#include "platform/Registry.h"

namespace game {

class AmmoCount : public engine::Component {
 public:
  static inline int Ammo = 0;
  static inline engine::ObjectRef AmmoCountDisplay;  // UI image of the count
  static inline engine::ObjectRef BulletDisplay;     // UI image of the bullet type
  engine::ObjectRef AmmoCountDisplay1;
  engine::ObjectRef BulletDisplay1;
  int AmmoLevel = 0;  // shots at the start of the level

  // One picture per count 0..13: a class-wide sprite filled from its setting.
  static inline engine::SpriteRef Ammo0;
  engine::SpriteRef Ammo01;
  static inline engine::SpriteRef Ammo1;
  engine::SpriteRef Ammo11;
  static inline engine::SpriteRef Ammo2;
  engine::SpriteRef Ammo21;
  static inline engine::SpriteRef Ammo3;
  engine::SpriteRef Ammo31;
  static inline engine::SpriteRef Ammo4;
  engine::SpriteRef Ammo41;
  static inline engine::SpriteRef Ammo5;
  engine::SpriteRef Ammo51;
  static inline engine::SpriteRef Ammo6;
  engine::SpriteRef Ammo61;
  static inline engine::SpriteRef Ammo7;
  engine::SpriteRef Ammo71;
  static inline engine::SpriteRef Ammo8;
  engine::SpriteRef Ammo81;
  static inline engine::SpriteRef Ammo9;
  engine::SpriteRef Ammo91;
  static inline engine::SpriteRef Ammo10;
  engine::SpriteRef Ammo101;
  static inline engine::SpriteRef Ammo111;  // the picture for 11
  engine::SpriteRef Ammo1111;
  static inline engine::SpriteRef Ammo12;
  engine::SpriteRef Ammo121;
  static inline engine::SpriteRef Ammo13;
  engine::SpriteRef Ammo131;

  void start() override;

  // Shows the picture for the current Ammo; outside 0..13 the picture stays.
  static void AmmoDisplay();
  // Shows `picture` as the bullet type (the ammunition boxes).
  static void ShowBulletType(const engine::SpriteRef& picture);

  static void Describe(engine::ClassBuilder<AmmoCount>& c);
};

}  // namespace game
