// The drawn level view on the game's own levels: it stays inside the level
// (never below the ground, never past the walls) whatever the camera chases,
// and after the defeat it holds on the enemy's explosion. The camera's own
// place, which the rules and the dump read, is left as the follower puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../support/GameLevelTest.h"
#include "level/KillEnemy.h"
#include "level/LevelOverview.h"
#include "platform/drawing/Camera.h"
#include "shooting/ExplosionView.h"
#include "shooting/MoveAim.h"
#include "shooting/Shooting.h"

namespace game {
namespace {

class DrawnCamera : public testsupport::GameLevelTest {
 protected:
  // The level after its overview, with the aim point sent to `aimX` and the gun turned to it.
  std::unique_ptr<engine::Engine> Aimed(int scene, float aimX) {
    auto e = std::make_unique<engine::Engine>(GameContent());
    e->keepStepMotion(true);
    Open(*e, scene);
    e->find(kCamera)->component<LevelOverview>()->anyPress();
    e->find("Level/Rules")->component<MoveAim>()->fieldDown({aimX, 0});
    e->runFrames(120);
    return e;
  }
  static void Fire(engine::Engine& e) { e.find("Level/UI/Fire")->component<Shooting>()->Fire(); }
  static engine::Camera& CameraOf(engine::Engine& e) { return *e.find(kCamera)->component<engine::Camera>(); }
  static constexpr const char* kCamera = "Level/Camera Rig/Main Camera";
};

// Level 9, a shot to the far right: it falls beside the fences to the bottom
// of the level, and the camera's own place follows it below the ground.
TEST_F(DrawnCamera, AShotFallingPastTheGroundLeavesTheViewOnTheGround) {
  auto e = Aimed(9, 4.3f);
  engine::Camera& cam = CameraOf(*e);
  ASSERT_TRUE(cam.keepInside);
  const engine::Camera::Edges edges = *cam.keepInside;
  EXPECT_NEAR(edges.bottom, -8.3f, 1e-4f);  // the ground's bottom (level kit)
  EXPECT_NEAR(edges.left, -5.0f, 1e-4f);    // the walls' outer sides
  EXPECT_NEAR(edges.right, 5.0f, 1e-4f);
  const float halfWidth = cam.size * 720.0f / 1280.0f;
  Fire(*e);
  float ownLowest = 1e9f, drawnLowest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    e->runFrame();
    const engine::Vec2 drawn = cam.drawnCentre();
    ownLowest = std::min(ownLowest, e->find(kCamera)->position().y - cam.size);
    drawnLowest = std::min(drawnLowest, drawn.y - cam.drawnSize());
    EXPECT_GE(drawn.x - halfWidth, edges.left - 1e-4f) << "frame " << i;
    EXPECT_LE(drawn.x + halfWidth, edges.right + 1e-4f) << "frame " << i;
  }
  EXPECT_LT(ownLowest, edges.bottom - 0.5f) << "the shot did not take the camera below the ground";
  EXPECT_GE(drawnLowest, edges.bottom - 1e-4f);
}

// Level 1, won by the first shot: the shot flies on past the enemy, the
// camera's own place with it, while the drawn view holds at the enemy's height.
TEST_F(DrawnCamera, AfterTheDefeatTheViewHoldsOnTheExplosion) {
  auto e = Aimed(1, 0);
  engine::Camera& cam = CameraOf(*e);
  const auto& view = *e->find(kCamera)->component<ExplosionView>();
  const float enemyY = e->find("Enemy")->position().y;
  Fire(*e);
  int frames = 0;
  while (!KillEnemy::Defeated() && frames++ < 600) e->runFrame();
  ASSERT_TRUE(KillEnemy::Defeated());
  EXPECT_TRUE(view.holding()) << "from the frame of the defeat";
  float ownFarthest = 0;
  for (int i = 0; i < 90; ++i) {
    e->runFrame();
    ownFarthest = std::max(ownFarthest, std::abs(e->find(kCamera)->position().y - enemyY));
  }
  EXPECT_NEAR(cam.drawnCentre().y, std::max(enemyY, cam.keepInside->bottom + cam.size), 1e-3f);
  EXPECT_GT(ownFarthest, 1.0f) << "the camera's own place did not chase the shot after the defeat";
}

}  // namespace
}  // namespace game
