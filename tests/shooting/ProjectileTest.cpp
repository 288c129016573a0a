// How projectiles end and how each ending is counted, with real contacts
// and triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ShootingFixture.h"
#include "level/GameOver.h"
#include "level/KillEnemy.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/physics/Collider.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "shooting/BulletHP.h"
#include "shooting/WoolBullet.h"

namespace game::shootingtest {
namespace {

// Small static boxes in a ring around the origin, each overlapping a circle of
// `reach` there: one contact each in the first step.
Json Ring(int count, float reach) {
  // Each box is 0.1 wide and centred 0.02 beyond the reach, so on an axis its inner face lies 0.03
  // inside the circle. With a reach of 0.09 the centre is at 0.11 and the face at 0.06.
  Json walls = Json::array();
  for (int i = 0; i < count; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    walls.push_back(
        Wall("Ring" + std::to_string(i), {(reach + 0.02f) * std::cos(a), (reach + 0.02f) * std::sin(a)}, {0.1f, 0.1f}));
  }
  return walls;
}

// A level with nothing left to fire, an untouched enemy and its game-over
// screen, plus the given objects.
class ProjectileTest : public ::testing::Test {
 protected:
  void LoadLevel(Json objects) {
    objects.push_back(Node("Screen", Json::array()));
    // This switches off the Screen just added, so it must come before the next push_back. Starting
    // hidden, the screen becomes active only when the level ends.
    objects.back()["active"] = false;
    objects.push_back(Node("Rules", {{{"type", "GameOver"}, {"GameOver1", "Screen"}}}));
    Load(e, Scene(objects));
    e.runFrame(0);
    // These statics are shared by all cases and survive a reload. They are set after the first
    // frame so that nothing running at the start of the scene can overwrite them.
    AmmoCount::Ammo = 0;
    ActiveBullets::ActBullets = 0;
    KillEnemy::IsAlive = true;
  }
  bool gameOverShown() { return e.find("Screen")->activeSelf(); }
  // Spawning directly bypasses the gun, so the projectile is counted in flight by hand here.
  // Without gravity or velocity it stays where it is put, which keeps its contacts predictable.
  engine::ObjectRef Launch(const std::string& templ, engine::Vec2 at, engine::Vec2 velocity = {}, float gravity = 0) {
    engine::ObjectRef p = Spawn(e, templ, at);
    if (auto* rb = p.component<engine::RigidBody>()) {
      rb->setGravityScale(gravity);
      rb->setVelocity(velocity);
    }
    ActiveBullets::ActBullets += 1;  // as the shot that fired it
    return p;
  }
  engine::Engine e{GameContent()};
};

TEST_F(ProjectileTest, BulletEndsAtTheFrameAfterItsFifthContact) {
  struct Case {
    int contacts;
    bool ends;
  };
  // Four and five contacts bracket the limit. Each case reloads the level, so the count and the
  // hidden screen start afresh.
  for (Case c : {Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(std::to_string(c.contacts) + " contacts in one step");
    LoadLevel(Ring(c.contacts, 0.09f));
    engine::ObjectRef bullet = Launch("Bullet", {0, 0});
    Steps(e, 1);
    EXPECT_EQ(bool(bullet), !c.ends);
    EXPECT_EQ(ActiveBullets::ActBullets, c.ends ? 0 : 1) << "counted off once";
    // The extra steps would expose a second count-off, which would take the number below zero.
    Steps(e, 5);
    EXPECT_EQ(ActiveBullets::ActBullets, c.ends ? 0 : 1);
    EXPECT_EQ(gameOverShown(), c.ends) << "the last projectile wearing out ends the level";
  }
}

TEST_F(ProjectileTest, RemovalZoneTakesBulletsAndFireBulletsButNotRockets) {
  struct Case {
    const char* projectile;
    bool removed;
  };
  for (Case c : {Case{"Bullet", true}, Case{"FireBullet", true}, Case{"Rocket", false}}) {
    SCOPED_TRACE(c.projectile);
    Json zone =
        Node("Zone", {{{"type", "BoxCollider"}, {"size", {3, 3}}, {"isTrigger", true}}, {{"type", "BulletDestroy"}}});
    LoadLevel({zone});
    engine::ObjectRef p = Launch(c.projectile, {0, 0});
    Steps(e, 1);
    EXPECT_EQ(bool(p), !c.removed);
    EXPECT_EQ(ActiveBullets::ActBullets, c.removed ? 0 : 1);
    EXPECT_EQ(gameOverShown(), c.removed) << "the last projectile is gone";
  }
}

TEST_F(ProjectileTest, FireBulletBurnsWhatItTouchesAndEnds) {
  LoadLevel({Wall("Crate", {0, 0}, {1, 1})});
  // The crate's top is at y = 0.5, so at 0.58 the fire bullet already overlaps it and burns it in
  // the first step.
  engine::ObjectRef fire = Launch("FireBullet", {0, 0.58f});
  Steps(e, 1);
  EXPECT_EQ(e.find("Crate"), nullptr);
  EXPECT_FALSE(fire);
  auto burnt = Named(e, "FireExplosion");
  ASSERT_EQ(burnt.size(), 1u);
  // The effect belongs at the centre of the burnt object, not at the bullet's own place 0.58 above
  // it.
  EXPECT_EQ(burnt[0]->position(), engine::Vec3(0, 0, 0)) << "where the crate was";
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_TRUE(gameOverShown());
}

TEST_F(ProjectileTest, FireBulletLeavesTheGemPostStanding) {
  // Size and position match the crate of the burning test, so the tag alone makes the difference.
  LoadLevel({Wall("Post", {0, 0}, {1, 1}, "GemPost")});
  engine::ObjectRef fire = Launch("FireBullet", {0, 0.58f});
  Steps(e, 3);
  EXPECT_NE(e.find("Post"), nullptr);
  EXPECT_TRUE(fire);
  EXPECT_TRUE(Named(e, "FireExplosion").empty());
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
}

TEST_F(ProjectileTest, FireBulletBurnsAnotherProjectileWithoutCountingItOff) {
  LoadLevel(Json::array());
  engine::ObjectRef bullet = Launch("Bullet", {0, 0});
  // At 0.18 apart the two projectiles touch in the first step. The count goes from 2 to 1, and
  // that remaining 1 keeps the screen hidden although neither projectile is left.
  engine::ObjectRef fire = Launch("FireBullet", {0.18f, 0});
  Steps(e, 1);
  EXPECT_FALSE(bullet);
  EXPECT_FALSE(fire);
  EXPECT_EQ(ActiveBullets::ActBullets, 1) << "only the fire bullet's own ending counts";
  EXPECT_FALSE(gameOverShown());
}

// Both touched objects get the ending's effect, but the projectile is counted
// off once: another one still in flight keeps the level open.
TEST_F(ProjectileTest, TwoContactsInOneStepCountTheProjectileOffOnce) {
  struct Case {
    const char* projectile;
    const char* effect;
  };
  for (Case c : {Case{"FireBullet", "FireExplosion"}, Case{"Rocket", "RocketExplosion"}}) {
    SCOPED_TRACE(c.projectile);
    // The boxes leave a gap from x = -0.1 to 0.1, narrow enough for a projectile at the origin to
    // touch both in the same step.
    LoadLevel({Wall("Left", {-0.5f, 0}, {0.8f, 0.8f}), Wall("Right", {0.5f, 0}, {0.8f, 0.8f})});
    Launch(c.projectile, {0, 0});
    // This bullet is far from everything, so it stays counted. A double count-off would bring the
    // 2 down to 0 and show the screen.
    engine::ObjectRef flying = Launch("Bullet", {0, 20});
    ASSERT_EQ(ActiveBullets::ActBullets, 2);
    Steps(e, 1);
    EXPECT_EQ(Named(e, c.effect).size(), 2u);
    ASSERT_TRUE(flying);
    EXPECT_EQ(ActiveBullets::ActBullets, 1);
    EXPECT_FALSE(gameOverShown()) << "a projectile is still in flight";
  }
}

// Once no shot is left, a projectile less than a tenth of a unit from where it
// was three real seconds ago ends as if it had stopped, and the level with it.
TEST_F(ProjectileTest, ALastProjectileThatHasAllButStoppedEndsTheLevel) {
  struct Case {
    const char* what;
    int ammo;
    float timeScale;
    float speed;  // world units per scaled second
    bool ends;
  };
  // Distance is speed times time scale times three real seconds. Creeping covers 0.3 * 0.08 * 3 =
  // 0.072 units, under a tenth, and ends; moving slowly covers 0.05 * 3 = 0.15 and goes on. The
  // last two cases hardly move either, but a shot left or a paused game keeps the projectile
  // alive.
  for (Case c : {Case{"creeping in slow time", 0, 0.08f, 0.3f, true}, Case{"at rest", 0, 1, 0, true},
                 Case{"moving slowly", 0, 1, 0.05f, false}, Case{"with a shot left", 1, 0.08f, 0.3f, false},
                 Case{"paused", 0, 0, 0, false}}) {
    SCOPED_TRACE(c.what);
    LoadLevel(Json::array());
    // LoadLevel sets the ammunition to zero, so the case's value has to follow it.
    AmmoCount::Ammo = c.ammo;
    e.time().timeScale = c.timeScale;
    engine::ObjectRef bullet = Launch("Bullet", {0, 0}, {c.speed, 0});
    // Stopping at 2.5 seconds and again at 3.5 brackets the three-second limit.
    RealSeconds(e, 2.5);
    ASSERT_TRUE(bullet) << "not before three seconds";
    RealSeconds(e, 1);
    EXPECT_EQ(!bullet, c.ends);
    EXPECT_EQ(ActiveBullets::ActBullets, c.ends ? 0 : 1);
    EXPECT_EQ(gameOverShown(), c.ends);
    // The engine is shared by the cases, so the next level must not load in slow or stopped time.
    e.time().timeScale = 1;
  }
}

// Records the tags of what enters its trigger.
class TagProbe : public engine::Component {
 public:
  std::vector<std::string> entered;
  void triggerEnter(engine::Collider& other) override { entered.push_back(other.object().tag()); }
};
// Registering the class lets the scene JSON below create it by its type name.
TRICKSHOT_COMPONENT(TagProbe);

TEST_F(ProjectileTest, RocketExplodesWhereItStrikes) {
  // The probe spans x = 2.25 to 2.75, behind the wall's near face at 1.5. The rocket stops at that
  // face, so only its explosion area can reach the probe.
  Json probe =
      Node("Crate", {{{"type", "BoxCollider"}, {"size", {0.5, 0.5}}, {"isTrigger", true}}, {{"type", "TagProbe"}}},
           {2.5f, 1.0f});
  LoadLevel({Wall("Wall", {2, 0}, {1, 4}), probe});
  engine::ObjectRef rocket = Launch("Rocket", {1.2f, 1.0f}, {10, 0});
  engine::Vec3 struck;
  // The position is saved before each step because the reference is empty once the rocket is gone.
  // It is therefore up to one step old, which the tolerance of 0.5 below allows for. The limit of
  // 20 steps turns a miss into a failure instead of an endless loop.
  for (int i = 0; i < 20 && rocket; ++i) {
    struck = rocket.position();
    Steps(e, 1);
  }
  ASSERT_FALSE(rocket) << "gone at its first contact";
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_TRUE(gameOverShown());
  auto blast = Named(e, "RocketExplosion");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_LT(Distance(blast[0]->position().xy(), struck.xy()), 0.5f);

  // The explosion area outlives the rocket at the place of the strike, reaches
  // what is near and then removes itself.
  auto areas = Tagged(e, "TNT");
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_TRUE(areas[0]->active());
  EXPECT_LT(Distance(areas[0]->position().xy(), struck.xy()), 0.5f);
  Steps(e, 2);
  auto& seen = e.find("Crate")->component<TagProbe>()->entered;
  // The probe may record other tags as well, so the test looks for the area's tag among them.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "TNT"), seen.end());
  RealSeconds(e, 1.2);
  EXPECT_TRUE(Tagged(e, "TNT").empty());
}

TEST_F(ProjectileTest, NailTurnsHeavyWhenItStrikes) {
  LoadLevel({Wall("Plank", {0, 0}, {1, 1})});
  engine::ObjectRef nail = Launch("Nail", {0, 0.52f});
  auto* body = nail.component<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  // Reading the mass before the step shows that the 60 comes from the strike and not from the
  // template.
  float before = body->mass;
  Steps(e, 1);
  EXPECT_LT(before, 60.0f);
  EXPECT_EQ(body->mass, 60.0f);
  EXPECT_EQ(ActiveBullets::ActBullets, 1) << "a nail ends only through its hit points";
}

TEST_F(ProjectileTest, BassNoteTurnsSolidTwoSecondsAfterPassingSomething) {
  // The box is large enough to keep the resting note inside it for the whole wait, so the change
  // cannot depend on leaving it.
  LoadLevel({Wall("Speaker", {0, 0}, {6, 6})});
  engine::ObjectRef note = Launch("BassNote", {0, 0});
  auto* shape = note.component<engine::PolygonCollider>();
  auto* sprite = note.component<engine::SpriteRenderer>();
  ASSERT_TRUE(shape && sprite);
  engine::Color faded = sprite->color;
  ASSERT_LT(faded.a, 1.0f);
  Steps(e, 1);  // enters the speaker
  // The checks at 1.9 and about 2.1 seconds bracket the delay. Until then the note stays a trigger
  // with its faded colour; afterwards only the alpha changes, to 1.
  RealSeconds(e, 1.9);
  EXPECT_TRUE(shape->isTrigger);
  EXPECT_EQ(sprite->color, faded);
  RealSeconds(e, 0.2);
  EXPECT_FALSE(shape->isTrigger);
  EXPECT_EQ(sprite->color, (engine::Color{faded.r, faded.g, faded.b, 1.0f}));
}

TEST_F(ProjectileTest, RainbowBulletExplodesAndEndsUntouched) {
  LoadLevel(Json::array());
  e.time().timeScale = 0.5f;  // the waits are in scaled seconds: 8 real seconds in all
  engine::ObjectRef rainbow = Launch("RainbowBullet", {0, 0});
  // At half speed the explosion, between 5.9 and 6.1 real seconds, comes after 3 scaled seconds.
  // The end, between 7.9 and 8.1, follows one scaled second later.
  RealSeconds(e, 5.9);
  EXPECT_TRUE(Named(e, "RainbowExplosion").empty());
  RealSeconds(e, 0.2);
  auto blast = Named(e, "RainbowExplosion");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_EQ(blast[0]->position(), rainbow.position());
  // The explosion freezes the bullet but does not count it off; that happens only when it ends.
  EXPECT_TRUE(rainbow.component<engine::RigidBody>()->frozen());
  RealSeconds(e, 1.8);
  EXPECT_TRUE(rainbow);
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
  RealSeconds(e, 0.2);
  EXPECT_FALSE(rainbow);
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_TRUE(gameOverShown());
}

// A wool ball dropped onto a floor.
class WoolTest : public ProjectileTest {
 protected:
  void SetUp() override {
    LoadLevel({Wall("Floor", {0, -1}, {20, 0.5f})});
    ball = Launch("WoolBullet", {0, 0}, {0, -3}, 1);
    // The ball starts with 8 hit points and loses one per contact, so the loop stops in the step
    // of the first contact, when the split wait begins. The limit keeps a ball that never lands
    // from hanging the test.
    for (int i = 0; i < 100 && wool()->hitPoints() == 8; ++i) Steps(e, 1);
    ASSERT_EQ(wool()->hitPoints(), 7) << "the first contact";
  }
  // The component is looked up on each call and used without a null check, so call this only while
  // the ball is alive.
  WoolBullet* wool() { return ball.component<WoolBullet>(); }
  engine::ObjectRef ball;
};

TEST_F(WoolTest, SplitsIntoTwoHalfASecondAfterAContact) {
  // The flag is false while a split is pending and true again once the small balls are out.
  EXPECT_FALSE(wool()->spawnable());
  RealSeconds(e, 0.45);
  EXPECT_TRUE(Named(e, "WoolBulletSmall").empty());
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
  RealSeconds(e, 0.1);
  EXPECT_EQ(Named(e, "WoolBulletSmall").size(), 2u);
  // The split counts its two small balls in flight itself: the launched ball plus two makes 3.
  EXPECT_EQ(ActiveBullets::ActBullets, 3);
  EXPECT_TRUE(wool()->spawnable());
}

TEST_F(WoolTest, DestroyedDuringTheSplitWaitAddsNothing) {
  // Destroying the ball directly skips its count-off, so the 1 from the launch remains. A split
  // that still went through would raise it to 3.
  ball.destroy();
  RealSeconds(e, 1.0);
  EXPECT_TRUE(Named(e, "WoolBulletSmall").empty());
  EXPECT_EQ(ActiveBullets::ActBullets, 1);
}

TEST_F(ProjectileTest, WoolBallWornOutInOneStepNeverSplits) {
  // Eight contacts use up all eight hit points in a single step, the same step in which the first
  // of them starts a split.
  LoadLevel(Ring(8, 0.2f));
  engine::ObjectRef ball = Launch("WoolBullet", {0, 0});
  Steps(e, 1);  // eight contacts: a split starts, the ball wears out
  EXPECT_FALSE(ball);
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  // The wait is well past the half second of a split, so a surviving one would show up as small
  // balls and a count above zero.
  RealSeconds(e, 1.0);
  EXPECT_TRUE(Named(e, "WoolBulletSmall").empty());
  EXPECT_EQ(ActiveBullets::ActBullets, 0);
  EXPECT_TRUE(gameOverShown()) << "nothing left to fire once it wore out";
}

}  // namespace
}  // namespace game::shootingtest
