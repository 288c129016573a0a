// The shooting content: every sprite draws without errors and every gun,
// projectile and effect template spawns.
#include <gtest/gtest.h>

#include <fstream>

#include "ShootingFixture.h"
#include "platform/drawing/SpriteShape.h"

namespace game::shootingtest {
namespace {

// Two independent sweeps over the shooting content in the source tree. The first parses each entry
// of the sprite file by itself, without an engine. The second starts a headless engine on the
// content folder and spawns a fixed list of templates into an empty scene. That list is written by
// hand, so a template is covered here only once its name is added to it.
TEST(ShootingContent, EverySpriteParsesCleanly) {
  std::ifstream in(std::string(TRICKSHOT_SOURCE_DIR) + "/content/sprites/shooting.json");
  ASSERT_TRUE(in);
  Json sprites = Json::parse(in);
  // With an empty document the loop below would check nothing and still pass.
  ASSERT_FALSE(sprites.empty());
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    engine::SpriteShape shape = engine::ParseSpriteShape(it.value());
    EXPECT_TRUE(shape.errors.empty()) << it.key() << ": " << (shape.errors.empty() ? "" : shape.errors[0]);
    // A shape can be free of errors and still have nothing to draw, so this is checked separately.
    EXPECT_FALSE(shape.parts.empty()) << it.key();
  }
}

TEST(ShootingContent, EveryTemplateSpawns) {
  const char* templates[] = {"Pistol",           "ShotGun",       "Revolver",   "StarCannon",     "M16",
                             "Sniper",           "Bazooka",       "LaserRifle", "NailStar",       "Bass",
                             "WoolBall",         "RainbowGun",    "Bullet",     "RevolverBullet", "SniperBullet",
                             "StarBullet",       "LaserBolt",     "Nail",       "BassNote",       "WoolBullet",
                             "WoolBulletSmall",  "RainbowBullet", "FireBullet", "Rocket",         "MuzzleFlash",
                             "StarCannonFlash",  "BazookaFlash",  "LaserFlash", "FireExplosion",  "RocketExplosion",
                             "RainbowExplosion", "Shooter"};
  engine::Engine e(GameContent());
  Load(e, Scene(Json::array()));
  for (const char* t : templates) {
    SCOPED_TRACE(t);
    // The log is shared and keeps growing, so the count before the spawn marks where this
    // template's lines begin. Any line logged past it fails the test, whatever its text.
    size_t logged = engine::Log::Lines().size();
    engine::ObjectRef o = Spawn(e, t);
    EXPECT_TRUE(o);
    for (size_t i = logged; i < engine::Log::Lines().size(); ++i) ADD_FAILURE() << engine::Log::Lines()[i];
  }
}

}  // namespace
}  // namespace game::shootingtest
