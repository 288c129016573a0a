// The win screen waits for the scene to settle; the grading does not.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/YouWin.h"
#include "state/Controller.h"

using namespace game;
using leveltest::LevelEngine;

namespace {

constexpr int kLevel = 7;

TEST(YouWin, TheScreenShowsAboutASecondAfterTheDefeatWhichGradesAtOnce) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
  t.spawn("Bullet");
  t.step();
  const double defeatedAt = t.e.time().unscaledTime;
  ASSERT_TRUE(YouWin::Won());
  EXPECT_EQ(Controller::Golds, 1) << "graded in the defeat's frame";
  EXPECT_FALSE(t.active("Canvas/WinScreen"));

  t.seconds(0.9);
  EXPECT_FALSE(t.active("Canvas/WinScreen")) << "the explosion still plays";
  while (!t.active("Canvas/WinScreen") && t.e.time().unscaledTime < defeatedAt + 3) t.e.runFrame();
  const double shownAfter = t.e.time().unscaledTime - defeatedAt;
  EXPECT_GE(shownAfter, 0.9);
  EXPECT_LE(shownAfter, 2.0);
  EXPECT_EQ(Controller::Golds, 1) << "showing the screen grades nothing";
}

TEST(YouWin, APauseOrSlowTimeDoesNotHoldTheScreenBack) {
  for (float scale : {0.0f, 0.03f}) {
    SCOPED_TRACE(scale);
    LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
    t.spawn("Bullet");
    t.step();
    ASSERT_TRUE(YouWin::Won());
    t.e.time().timeScale = scale;  // paused, or slowed again right after
    t.seconds(YouWin::kSettleSeconds + 0.05);
    EXPECT_TRUE(t.active("Canvas/WinScreen"));
  }
}

TEST(YouWin, ANewLevelStartsUnwon) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2));
  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  t.load(leveltest::Level(leveltest::RegularMaster(kLevel + 1), /*ammo=*/2));
  EXPECT_FALSE(YouWin::Won());
  t.seconds(YouWin::kSettleSeconds + 0.05);
  EXPECT_FALSE(t.active("Canvas/WinScreen")) << "an earlier level's win shows nothing here";
}

}  // namespace
