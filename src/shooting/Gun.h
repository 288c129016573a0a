// The gun family. A gun sits in the gun template that the weapon placer puts
// at the gun position. In the physics step after a shot request it spawns its
// projectiles at its fire points, spawns the muzzle flash, pushes every
// projectile off, plays its sound and clears the request; every step it also
// picks the projectile template for the current bullet type.
//
// The eleven guns share this code; what each does differently is its row of
// kGunTraits below, and nothing else.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Content.h"
#include "platform/Registry.h"
#include "platform/sound/AudioSource.h"

namespace game {

enum class Launch {
  Own,         // each projectile along the right direction of its own fire point
  FirstPoint,  // all along firePoint1's right direction
};
enum class SpawnTurn {
  FirePoint,  // with the fire point's rotation
  None,       // unrotated
};
enum class ShotSound {
  None,
  GunShot,   // the GunShot source's clip
  NextNote,  // the next of Notes, in turn, on the gun's own audio source
};

struct GunTraits {
  std::string_view name;
  int shots;  // projectiles per shot, one per fire point from firePoint1 on; also BulletPerShot
  Launch launch;
  SpawnTurn turn;
  bool muzzleFlash;
  ShotSound sound;
  bool swapsBulletType;  // follows "Normal" / "fire"
  float bulletForce;     // default impulse per projectile
  // The gun's settings in declaration order; every reference but
  // NormalBulletPrefab must be filled in the template.
  std::string_view settings;
};

enum class GunKind {
  Pistol,
  ShotGun,
  Revolver,
  StarCannon,
  M16,
  Sniper,
  Bazooka,
  LaserRifle,
  NailStar,
  Bass,
  WoolBall
};

// clang-format off
inline constexpr std::array<GunTraits, 11> kGunTraits = {{
  // name      shots launch             turn                  flash  sound                swap   force
  {"Pistol",      1, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  20,
   "firePoint1 bulletPrefab fireBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"ShotGun",     3, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  20,
   "firePoint1 firePoint2 firePoint3 bulletPrefab fireBulletPrefab NormalBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"Revolver",    2, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  6,
   "firePoint1 firePoint2 bulletPrefab fireBulletPrefab NormalBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"StarCannon",  1, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::None,     true,  20,
   "firePoint1 bulletPrefab gunFirePrefab fireBulletPrefab NormalBulletPrefab bulletForce"},
  {"M16",         3, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  20,
   "firePoint1 firePoint2 firePoint3 bulletPrefab fireBulletPrefab NormalBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"Sniper",      1, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  20,
   "firePoint1 bulletPrefab fireBulletPrefab NormalBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"Bazooka",     1, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::None,     false, 20,
   "firePoint1 bulletPrefab gunFirePrefab bulletForce"},
  {"LaserRifle",  1, Launch::Own,        SpawnTurn::FirePoint, true,  ShotSound::None,     false, 20,
   "firePoint1 bulletPrefab gunFirePrefab bulletForce"},
  {"NailStar",    5, Launch::FirstPoint, SpawnTurn::FirePoint, true,  ShotSound::GunShot,  true,  20,
   "firePoint1 firePoint2 firePoint3 firePoint4 firePoint5 bulletPrefab fireBulletPrefab gunFirePrefab GunShot bulletForce"},
  {"Bass",        1, Launch::Own,        SpawnTurn::None,      false, ShotSound::NextNote, true,  20,
   "firePoint1 bulletPrefab fireBulletPrefab Notes bulletForce"},
  {"WoolBall",    1, Launch::Own,        SpawnTurn::FirePoint, false, ShotSound::GunShot,  true,  20,
   "firePoint1 bulletPrefab fireBulletPrefab GunShot bulletForce"},
}};
// clang-format on

class Gun : public engine::Component {
 public:
  static constexpr int kMaxFirePoints = 5;
  static constexpr int kNotesPerTune = 8;  // notes beyond the eighth are never played

  engine::ObjectRef firePoint1, firePoint2, firePoint3, firePoint4, firePoint5;
  engine::TemplateRef bulletPrefab;        // what the next shot spawns
  engine::TemplateRef NormalBulletPrefab;  // copied from bulletPrefab at start
  engine::TemplateRef fireBulletPrefab;
  engine::TemplateRef gunFirePrefab;  // muzzle flash, at firePoint1
  engine::Ref<engine::AudioSource> GunShot;
  std::vector<engine::SoundRef> Notes;  // the bass's tune
  int CurrentNote = 0;                  // next entry of Notes
  float bulletForce;                    // impulse per projectile (kg m/s)

  const GunTraits& traits() const { return *traits_; }
  const engine::ObjectRef& firePoint(int i) const;

  void start() override;
  void physicsStep() override;

 protected:
  explicit Gun(const GunTraits& traits) : bulletForce(traits.bulletForce), traits_(&traits) {}

  template <class T>
  static void DescribeGun(engine::ClassBuilder<T>& c, const GunTraits& traits);

 private:
  void Shoot();
  void playShotSound();
  void followBulletType();

  const GunTraits* traits_;
};

template <GunKind K>
class GunOf final : public Gun {
 public:
  static constexpr const GunTraits& kTraits = kGunTraits[static_cast<size_t>(K)];
  GunOf() : Gun(kTraits) {}
  static void Describe(engine::ClassBuilder<GunOf>& c) { DescribeGun(c, kTraits); }
};

using Pistol = GunOf<GunKind::Pistol>;
using ShotGun = GunOf<GunKind::ShotGun>;
using Revolver = GunOf<GunKind::Revolver>;
using StarCannon = GunOf<GunKind::StarCannon>;
using M16 = GunOf<GunKind::M16>;
using Sniper = GunOf<GunKind::Sniper>;
using Bazooka = GunOf<GunKind::Bazooka>;
using LaserRifle = GunOf<GunKind::LaserRifle>;
using NailStar = GunOf<GunKind::NailStar>;
using Bass = GunOf<GunKind::Bass>;
using WoolBall = GunOf<GunKind::WoolBall>;

// A gun setting name the table lists but no member matches: a fault of the
// table, reported at start-up.
void UnknownGunSetting(std::string_view gun, std::string_view setting);

template <class T, class F>
bool AddGunSetting(engine::ClassBuilder<T>& c, std::string_view name, std::string_view field, F Gun::*member,
                   bool required = true) {
  if (name != field) return false;
  c.setting(std::string(field), member);
  if (required) c.required();
  return true;
}

template <class T>
void Gun::DescribeGun(engine::ClassBuilder<T>& c, const GunTraits& traits) {
  std::string_view rest = traits.settings;
  while (!rest.empty()) {
    size_t space = rest.find(' ');
    std::string_view n = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    bool known =
        AddGunSetting(c, n, "firePoint1", &Gun::firePoint1) || AddGunSetting(c, n, "firePoint2", &Gun::firePoint2) ||
        AddGunSetting(c, n, "firePoint3", &Gun::firePoint3) || AddGunSetting(c, n, "firePoint4", &Gun::firePoint4) ||
        AddGunSetting(c, n, "firePoint5", &Gun::firePoint5) ||
        AddGunSetting(c, n, "bulletPrefab", &Gun::bulletPrefab) ||
        AddGunSetting(c, n, "NormalBulletPrefab", &Gun::NormalBulletPrefab, false) ||
        AddGunSetting(c, n, "fireBulletPrefab", &Gun::fireBulletPrefab) ||
        AddGunSetting(c, n, "gunFirePrefab", &Gun::gunFirePrefab) || AddGunSetting(c, n, "GunShot", &Gun::GunShot) ||
        AddGunSetting(c, n, "Notes", &Gun::Notes, false) ||
        AddGunSetting(c, n, "bulletForce", &Gun::bulletForce, false);
    if (!known) UnknownGunSetting(traits.name, n);
  }
}

}  // namespace game
