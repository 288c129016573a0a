// The enemy: hits by tag through its real trigger, the defeat sequence and
// the grading it picks by level type.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/GameOver.h"
#include "level/KillEnemy.h"
#include "support/PlayBinary.h"
#include "LevelFixture.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/SpaceLevelMaster.h"
#include "level/YouWin.h"
#include "platform/Log.h"
#include "platform/drawing/Animator.h"
#include "platform/drawing/Effects.h"
#include "platform/drawing/SpriteRenderer.h"
#include "shooting/ActiveBullets.h"
#include "shooting/AmmoCount.h"
#include "state/Controller.h"

using namespace game;
using leveltest::LevelEngine;

namespace {

constexpr int kLevel = 7;

// Records the time scale each frame hook sees; placed first in the scene, it
// runs before the level master's frame hook.
class LevelTimeProbe : public engine::Component {
 public:
  std::vector<float> seen;
  void frame() override { seen.push_back(engine().time().timeScale); }
};
TRICKSHOT_COMPONENT(LevelTimeProbe);

int Stars() { return Controller::Plats + Controller::Golds + Controller::Silvers + Controller::Bronzes; }

KillEnemy* Enemy(LevelEngine& t) { return t.component<KillEnemy>("Enemy"); }

}  // namespace

struct StartHPCase {
  const char* name;
  int startHP;
  const char* firstEntry;  // template entering the trigger
  bool defeated;
  int hpAfter;
  bool aliveAfter;
};
void PrintTo(const StartHPCase& c, std::ostream* os) { *os << c.name; }


class KillEnemyStartHP : public testing::TestWithParam<StartHPCase> {};

TEST_P(KillEnemyStartHP, FirstEntry) {
  const StartHPCase& c = GetParam();
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/2, c.startHP));
  ASSERT_TRUE(KillEnemy::IsAlive);
  ASSERT_EQ(Enemy(t)->hitPoints(), c.startHP);

  t.spawn(c.firstEntry);
  t.step();

  EXPECT_EQ(Enemy(t)->hitPoints(), c.hpAfter);
  EXPECT_EQ(KillEnemy::IsAlive, c.aliveAfter);
  EXPECT_EQ(YouWin::Won(), c.defeated);
  EXPECT_EQ(t.active("Explosion"), c.defeated);
  EXPECT_EQ(t.find("Enemy/Figure") == nullptr, c.defeated);
  EXPECT_EQ(Controller::Golds, c.defeated ? 1 : 0) << "graded with 2 shots left: gold, once";
  EXPECT_EQ(Stars(), c.defeated ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    KillEnemy, KillEnemyStartHP,
    testing::Values(StartHPCase{"ZeroFallsToAnything", 0, "Pebble", true, 0, false},
                    StartHPCase{"OneFallsToTheFirstBullet", 1, "Bullet", true, 0, false},
                    StartHPCase{"ThreeIsOnlyHurt", 3, "Bullet", false, 2, false},
                    StartHPCase{"ExplosionAreaHurts", 1, "TNTArea", true, 0, false},
                    StartHPCase{"FireBulletHurts", 1, "FireBullet", true, 0, false},
                    StartHPCase{"RocketDoesNotHurt", 1, "Rocket", false, 1, true},
                    StartHPCase{"UntaggedDoesNotHurt", 1, "Pebble", false, 1, true}),
    [](const testing::TestParamInfo<StartHPCase>& i) { return std::string(i.param.name); });

// A wounded enemy is not a won level: with nothing left to fire the level is lost.
TEST(KillEnemy, AWoundedEnemyWithNothingLeftToFireLosesTheLevel) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/0, /*startHP=*/3));
  t.spawn("Bullet");
  t.step();
  ASSERT_EQ(Enemy(t)->hitPoints(), 2);
  ASSERT_FALSE(KillEnemy::IsAlive);
  ActiveBullets::ActBullets = 0;
  GameOver::Over();
  EXPECT_TRUE(t.active("Canvas/GameOverScreen"));
  EXPECT_FALSE(t.active("Canvas/WinScreen"));
}

TEST(KillEnemy, DefeatRestoresNormalTime) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel)));
  t.e.time().timeScale = 0.03f;  // a slow-motion zone
  t.e.time().fixedDeltaTime = 0.001f;
  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  EXPECT_EQ(t.e.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(t.e.time().fixedDeltaTime, 0.02f);
}

TEST(KillEnemy, AfterTheDefeatNoEntryDefeatsOrGradesAgain) {
  // Silver and bronze both at 0 shots: a second grading would show as a second tier.
  LevelEngine t(leveltest::Level(
      leveltest::RegularMaster(kLevel, {{"SilverRequirement", 0}, {"BronzeRequirement", 0}}), /*ammo=*/0));
  t.spawn("Bullet", 0, 0);
  t.step();
  ASSERT_TRUE(KillEnemy::Defeated());
  EXPECT_TRUE(Controller::SilverStar[kLevel]);

  // The trigger outlives the figure: a rocket, then a bullet, then a pebble enter it.
  for (const char* entry : {"Rocket", "Bullet", "Pebble"}) {
    t.e.time().timeScale = 0.5f;
    t.spawn(entry, 0.2f, 0);
    t.step();
    EXPECT_EQ(t.e.time().timeScale, 0.5f) << entry << " ran the defeat again";
    EXPECT_EQ(Enemy(t)->hitPoints(), 0) << entry;
  }
  EXPECT_FALSE(Controller::BronzeStar[kLevel]);
  EXPECT_EQ(Stars(), 1);
}

TEST(KillEnemy, TwoHitsInOneStepWithTwoHitPoints) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/3, /*startHP=*/2));
  t.spawn("Bullet", -0.3f, 0);
  t.spawn("Bullet", 0.3f, 0);
  t.step();
  EXPECT_EQ(Enemy(t)->hitPoints(), 0);
  EXPECT_TRUE(YouWin::Won());
  EXPECT_EQ(Controller::Plats, 1);
  EXPECT_EQ(Stars(), 1);
}

// Secret: horseshoe and gem; space: the gem; an unknown type 3: nothing at all.
class KillEnemyGrading : public testing::TestWithParam<int> {};

TEST_P(KillEnemyGrading, PicksTheGradingOfTheLevelType) {
  const int type = GetParam();
  engine::Json master = type == 1   ? leveltest::SecretMaster(4, {{"Crates", 0}})
                        : type == 2 ? leveltest::SpaceMaster(15)
                                    : leveltest::RegularMaster(kLevel);
  LevelEngine t(leveltest::Level(master, /*ammo=*/3));
  if (type == 3) KillEnemy::LevelType = 3;
  SecretLevelMaster::gotHorseShoe = true;
  SecretLevelMaster::GotGem = true;
  SpaceLevelMaster::GotGem = true;
  LevelMaster2::GotGem = true;

  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  EXPECT_EQ(Controller::HorseShoes, type == 1 ? 1 : 0);
  EXPECT_EQ(Controller::Gems[14], type == 1);
  EXPECT_EQ(Controller::Gems[15], type == 2);
  EXPECT_FALSE(Controller::Gems[12]);
  EXPECT_EQ(Stars(), 0);
}

INSTANTIATE_TEST_SUITE_P(KillEnemy, KillEnemyGrading, testing::Values(1, 2, 3));

TEST(KillEnemy, SpaceDefeatLogsGemNineAndFallsBackToSlowMotion) {
  auto scene = leveltest::Level(leveltest::SpaceMaster(15));
  scene["objects"].insert(scene["objects"].begin(), leveltest::Node("Probe", {{{"type", "LevelTimeProbe"}}}));
  LevelEngine t(scene);
  ASSERT_FLOAT_EQ(t.e.time().timeScale, 0.6f);
  Controller::Gems[9] = true;
  auto* probe = t.component<LevelTimeProbe>("Probe");
  const size_t logBefore = engine::Log::Lines().size();

  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  // The defeat raised it to 1; the master brought it back before the frame ended.
  EXPECT_EQ(probe->seen.back(), 1.0f);
  EXPECT_FLOAT_EQ(t.e.time().timeScale, 0.6f);
  EXPECT_FLOAT_EQ(t.e.time().fixedDeltaTime, 0.002f);
  t.e.runFrame();
  EXPECT_FLOAT_EQ(probe->seen.back(), 0.6f);

  const auto& lines = engine::Log::Lines();
  EXPECT_EQ(std::count(lines.begin() + static_cast<long>(logBefore), lines.end(), "true"), 1);
}

TEST(KillEnemy, SpaceDefeatWithAShortGemArrayLogsFalse) {
  LevelEngine t(leveltest::Level(leveltest::SpaceMaster(3)));
  Controller::Gems = std::vector<bool>(5, false);  // an old save file
  const size_t logBefore = engine::Log::Lines().size();
  t.spawn("Bullet");
  t.step();
  ASSERT_TRUE(YouWin::Won());
  const auto& lines = engine::Log::Lines();
  EXPECT_EQ(std::count(lines.begin() + static_cast<long>(logBefore), lines.end(), "false"), 1);
}

TEST(KillEnemy, TheFigureFollowsTheLevelTypeWhicheverStartsFirst) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel)));
  auto* animator = t.component<engine::Animator>("Enemy/Figure");
  EXPECT_EQ(animator->getInteger("LevelType"), 0);
  KillEnemy::LevelType = 2;  // a master that starts after the enemy
  t.e.runFrame();
  EXPECT_EQ(animator->getInteger("LevelType"), 2);
  EXPECT_EQ(t.component<engine::SpriteRenderer>("Enemy/Figure")->sprite.name, "EnemySpace");
}

// Level 1 as shipped, won with two shots: the projectile's later entries into
// the trigger left behind by the figure grade nothing more.
TEST(KillEnemyBinary, LevelOneWonOnceIsGradedOnce) {
  probe::PlayResult r = probe::Play({"--headless", "--scene", "1", "--script", "-"},
                                    "frames 2\nset AmmoCount.Ammo 2\nframes 60\nclick Level/UI/Fire\nframes 300\ndump\n");
  ASSERT_EQ(r.code, 0) << r.err;
  auto dumps = probe::Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u) << r.out;
  const auto& state = dumps[0]["state"];
  EXPECT_EQ(state["Controller.Golds"], 1);
  EXPECT_EQ(state["Controller.Plats"].get<int>() + state["Controller.Silvers"].get<int>() +
                state["Controller.Bronzes"].get<int>(),
            0);
}

// What the figure shows of its hit points: drawing only, read from the effects
// the renderer draws. An enemy of more than one hit point shows them all from
// the start, loses one a hit and looks hurt; a one-hit enemy shows none.
TEST(KillEnemy, HitPipsFollowTheHitPoints) {
  struct Case {
    int startHP;
    int hits;
    int pipsLeft, pipsShown;
    bool hurt, defeated;
  };
  const Case cases[] = {{1, 0, 0, 0, false, false}, {2, 0, 2, 2, false, false}, {3, 0, 3, 3, false, false},
                        {3, 1, 2, 3, true, false},  {3, 2, 1, 3, true, false},  {2, 2, 0, 2, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("StartHP " + std::to_string(c.startHP) + ", hits " + std::to_string(c.hits));
    engine::Effects::Clear();
    LevelEngine t(leveltest::Level(leveltest::RegularMaster(kLevel), /*ammo=*/3, c.startHP));
    const engine::ObjectId figure = t.find("Enemy/Figure")->id();
    for (int i = 0; i < c.hits; ++i) {
      t.spawn("Bullet", 0, 0);
      t.step();
    }
    const engine::Effects::Pips pips = engine::Effects::PipsOf(figure);
    if (!c.defeated) {
      EXPECT_EQ(pips.left, c.pipsLeft);
      EXPECT_EQ(pips.total, c.pipsShown);
    }
    EXPECT_EQ(engine::Effects::HurtOf(figure), c.hurt);
    EXPECT_EQ(engine::Effects::Rings().size(), static_cast<size_t>(c.hits)) << "a ring for every hit";
    ASSERT_EQ(engine::Effects::Defeats().size(), c.defeated ? 1u : 0u);
    if (c.defeated) {
      EXPECT_EQ(engine::Effects::Defeats()[0].sprite.name, "EnemyRegular") << "the figure's picture goes on";
    }
  }
}
