// The camera follower, the firing shake with the listener volume, and the
// slow-motion zones.
#include <gtest/gtest.h>

#include "ShootingFixture.h"
#include "level/KillEnemy.h"
#include "platform/Audio.h"
#include "shooting/CameraFollow.h"
#include "shooting/CameraShake.h"
#include "shooting/Shooting.h"
#include "state/Controller.h"

namespace game::shootingtest {
namespace {

// ---------------------------------------------------------------- follower

// The camera, its target with a tall trigger, and the enemy point high above.
class FollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The templates have to be in the content before a test spawns from them.
    AddFixtureShots(e.content());
    e.content().addTemplate(
        "Loose", {{"name", "Loose"},
                  {"tag", "LooseCollider"},
                  {"components",
                   {{{"type", "RigidBody"}, {"gravityScale", 0}}, {{"type", "BoxCollider"}, {"size", {0.5, 0.5}}}}}});
    // The flag is static, so an earlier test may have left it false.
    KillEnemy::IsAlive = true;
    // The trigger spans x from -2 to 2 and y from -30 to 30 around the target. The projectiles
    // placed by these tests lie inside it, and the enemy point is at height 25.
    Load(e, Scene({Node("Camera", Json::array()),
                   Node("Target",
                        {{{"type", "BoxCollider"}, {"size", {4, 60}}, {"isTrigger", true}},
                         {{"type", "CameraFollow"}, {"Camera", "Camera"}, {"Speed", 5}, {"EnemyPosition", "Enemy"}}}),
                   Node("Enemy", Json::array(), {3, 25})}));
    // Starts the scene without letting time pass, so the tests count their physics steps from
    // zero.
    e.runFrame(0);
  }
  // A projectile resting at `at` (no gravity), inside the trigger.
  engine::ObjectRef Put(const std::string& templ, engine::Vec2 at) { return Spawn(e, templ, at); }
  engine::ObjectRef followed() { return e.find("Target")->component<CameraFollow>()->followed(); }
  engine::Vec3 target() { return e.find("Target")->position(); }
  engine::Vec3 camera() { return e.find("Camera")->position(); }
  engine::Engine e;
};

TEST_F(FollowTest, NormalBulletsTakeOverAndFireBulletsOnlyFillIn) {
  engine::ObjectRef fire = Put("TestFireBullet", {0, 2});
  Steps(e, 1);
  EXPECT_EQ(followed(), fire) << "nothing was followed";

  engine::ObjectRef bullet = Put("TestBullet", {1, -3});
  Steps(e, 1);
  EXPECT_EQ(followed(), bullet) << "a bullet takes over from a fire bullet";

  Put("TestFireBullet", {-1, 5});
  Steps(e, 1);
  EXPECT_EQ(followed(), bullet) << "a fire bullet never takes over";

  Put("TestBullet", {0, 4});
  Steps(e, 1);
  // The new bullet is not kept in a variable, so the check is only that the earlier one has been
  // dropped.
  EXPECT_NE(followed(), bullet) << "a later bullet takes over";

  Put("Loose", {1, 8});
  Steps(e, 1);
  EXPECT_FALSE(followed()) << "a loose collider stops the following";
}

TEST_F(FollowTest, OnlyTheHeightFollowsAndTheCameraChasesThePreviousStep) {
  // Placed off to the side, so that a target following sideways too would not stay at x = 0.
  Put("TestBullet", {1.5f, 10});
  Steps(e, 1);  // enters the trigger after the step's move
  EXPECT_EQ(target(), engine::Vec3(0, 0, 0));
  Steps(e, 1);
  EXPECT_EQ(target(), engine::Vec3(0, 10, 0));
  EXPECT_EQ(camera(), engine::Vec3(0, 0, 0)) << "the camera moved before the target did";
  Steps(e, 3);
  // Four steps have run since the bullet entered, but the first still chased the old height of 0.
  // The other three give 3 * 5 * 0.02 = 0.3.
  EXPECT_NEAR(camera().y, 3 * 5 * 0.02f, 1e-4f) << "at most Speed per second";
  EXPECT_EQ(camera().x, 0.0f);
}

TEST_F(FollowTest, WithTheProjectileGoneTheTargetRestsOrTakesTheEnemyHeight) {
  struct Case {
    bool enemyUntouched;
    engine::Vec3 rest;
  };
  for (Case c : {Case{true, {0, 0, 0}}, Case{false, {0, 25, 0}}}) {
    SCOPED_TRACE(c.enemyUntouched ? "enemy untouched" : "enemy hurt");
    // Reloads the scene for each case. It also sets IsAlive to true, so the case's own value must
    // be written after it.
    SetUp();
    KillEnemy::IsAlive = c.enemyUntouched;
    engine::ObjectRef bullet = Put("TestBullet", {0, 6});
    // The first step lets the bullet enter the trigger, and the second moves the target to its
    // height.
    Steps(e, 2);
    ASSERT_EQ(target().y, 6.0f);
    bullet.destroy();
    e.runFrame(0);  // the object goes at the end of this frame
    Steps(e, 1);
    EXPECT_EQ(target(), c.rest);
    float before = camera().y;
    Steps(e, 1);
    // One step covers 5 * 0.02 = 0.1. The camera goes down when the target has returned to 0 and
    // up when it has gone to 25, hence the absolute value.
    EXPECT_NEAR(std::abs(camera().y - before), 0.1f, 1e-4f) << "the camera glides there";
  }
}

// ---------------------------------------------------------------- shake

class ShakeTest : public ::testing::Test {
 protected:
  // Called by each test instead of from SetUp, because the volume test must set the mute flag
  // before the scene loads.
  void LoadCamera() {
    Json camera = Node("Camera", Json::array(), {0, 5});
    camera["children"] = {{{"name", "Shake"}, {"position", {0, 0, -10}}, {"components", {{{"type", "CameraShake"}}}}}};
    Load(e, Scene({camera, Node("FireButton", {{{"type", "Shooting"}, {"cameraShake", "Camera/Shake"}}})}));
    e.runFrame();
  }
  engine::Object& shakeObject() { return *e.find("Camera/Shake"); }
  void StartShake(float duration, float magnitude = 0.1f) {
    auto* owner = e.find("FireButton")->component<Shooting>();
    // The routine runs on the fire button's component, not on the camera object that it moves.
    owner->startRoutine(shakeObject().component<CameraShake>()->Shake(duration, magnitude));
  }
  engine::Vec3 at() { return shakeObject().localPosition(); }
  // Must match the local position given to the Shake object in LoadCamera. The parent's height of
  // 5 does not enter into it.
  static constexpr engine::Vec3 kRest{0, 0, -10};
  engine::Engine e;
};

TEST_F(ShakeTest, ListenerVolumeFollowsTheMuteFlag) {
  for (bool muted : {true, false}) {
    Controller::Muted = muted;
    // Half volume is neither expected result, so a load that left the volume alone would fail in
    // both rounds. The round ending with false also leaves the game unmuted for later tests.
    e.audio().listenerVolume = 0.5f;
    LoadCamera();
    EXPECT_EQ(e.audio().listenerVolume, muted ? 0.0f : 1.0f);
  }
}

TEST_F(ShakeTest, JoltsEveryFrameWithinTheMagnitudeThenRestores) {
  LoadCamera();
  StartShake(0.04f, 0.1f);
  int frames = 0;
  // The first jolt has to come as soon as the routine starts, or the loop ends at once with 0
  // frames. The limit of 10 stops a shake that never restores.
  while (!(at() == kRest) && frames < 10) {
    EXPECT_LE(std::abs(at().x), 0.1f);
    EXPECT_LE(std::abs(at().y), 0.1f);
    EXPECT_EQ(at().z, -10.0f);
    e.runFrame();
    ++frames;
  }
  EXPECT_GE(frames, 2);
  EXPECT_LE(frames, 4) << "0.04 s is two or three frames at 60 frames per second";
}

TEST_F(ShakeTest, NeverEndsWhileTheTimeScaleIsZero) {
  LoadCamera();
  e.time().timeScale = 0;
  StartShake(0.04f);
  for (int i = 0; i < 200; ++i) {
    engine::Vec3 before = at();
    e.runFrame();
    ASSERT_FALSE(at() == kRest) << "frame " << i;
    ASSERT_FALSE(at() == before) << "still jolting at frame " << i;
  }
  e.time().timeScale = 1;
  // Five frames are about 0.083 s, longer than the 0.04 s that the shake still has to run.
  e.runFrames(5);
  EXPECT_EQ(at(), kRest);
}

TEST_F(ShakeTest, LastsLongerInSlowMotion) {
  LoadCamera();
  e.time().timeScale = 0.03f;
  e.runFrame();  // a frame of slow time before the shot
  StartShake(0.04f);
  // At a time scale of 0.03 the shake lasts 0.04 / 0.03 = 1.33 real seconds, so it is still going
  // after 1.2 and over by 1.5.
  RealSeconds(e, 1.2);
  EXPECT_FALSE(at() == kRest);
  RealSeconds(e, 0.3);
  EXPECT_EQ(at(), kRest);
}

TEST_F(ShakeTest, ASecondShakeRestoresWhereTheFirstHadMovedIt) {
  LoadCamera();
  StartShake(0.04f);
  e.runFrame();
  engine::Vec3 displaced = at();
  ASSERT_FALSE(displaced == kRest);
  // This shake starts while the first is still running and takes the displaced position as the one
  // to restore. It also ends last, after 0.1 s or about six frames, so its position is the one
  // that remains.
  StartShake(0.1f);
  e.runFrames(12);
  EXPECT_EQ(at(), displaced);
}

// ---------------------------------------------------------------- slow motion

class SlowMoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddFixtureShots(e.content());
    Load(e, Scene({Node("Zone",
                        {{{"type", "BoxCollider"}, {"size", {2, 2}}, {"isTrigger", true}}, {{"type", "SlowMo"}}})}));
    e.runFrame(0);
  }
  engine::ObjectRef Fly(const std::string& templ, engine::Vec2 at, engine::Vec2 velocity) {
    engine::ObjectRef p = Spawn(e, templ, at);
    p.component<engine::RigidBody>()->setVelocity(velocity);
    return p;
  }
  // These values give 0.03 / 0.001 = 30 physics steps per real second, against 1 / 0.02 = 50 at
  // normal speed.
  bool slow() { return e.time().timeScale == 0.03f && e.time().fixedDeltaTime == 0.001f; }
  bool normal() { return e.time().timeScale == 1.0f && e.time().fixedDeltaTime == 0.02f; }
  // Real seconds until the zone sets normal speed again (at most `limit`).
  void UntilNormal(double limit) {
    for (int i = 0; i < limit * 60 && !normal(); ++i) e.runFrame(1.0 / 60.0);
  }
  engine::Engine e;
};

TEST_F(SlowMoTest, ABulletPassingRunsThirtyStepsPerRealSecond) {
  // Starts just inside the zone, whose lower edge is at -1. In slow motion it covers 20 * 0.03 =
  // 0.6 units per real second, so it is still inside one second later.
  Fly("TestBullet", {0, -0.9f}, {0, 20});
  Steps(e, 1);
  ASSERT_TRUE(slow());
  int before = e.physicsStepsRun();
  RealSeconds(e, 1.0);
  EXPECT_TRUE(slow()) << "still inside";
  EXPECT_NEAR(e.physicsStepsRun() - before, 30, 1);
  UntilNormal(5);
  EXPECT_TRUE(normal()) << "normal speed once it has left";
}

TEST_F(SlowMoTest, FireBulletsPassAtNormalSpeed) {
  Fly("TestFireBullet", {0, -0.9f}, {0, 20});
  // Ten steps at this speed cover 10 * 0.02 * 20 = 4 units, more than the zone's height of 2, so
  // entering and leaving are both checked.
  for (int i = 0; i < 10; ++i) {
    Steps(e, 1);
    ASSERT_TRUE(normal());
  }
}

TEST_F(SlowMoTest, TheFirstBulletToLeaveEndsItForAll) {
  // This bullet never leaves, so a zone that waited for all bullets to go would stay slow until
  // the limit.
  engine::ObjectRef resting = Fly("TestBullet", {0.5f, 0}, {0, 0});
  Fly("TestBullet", {-0.5f, -0.9f}, {0, 20});
  Steps(e, 1);
  ASSERT_TRUE(slow());
  UntilNormal(5);
  EXPECT_TRUE(normal());
  EXPECT_LT(std::abs(resting.position().y), 0.01f) << "the other one is still inside";
}

}  // namespace
}  // namespace game::shootingtest
