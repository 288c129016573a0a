// Gems in crates, the red, blue and green gems, and AutoDestruct.
#include <gtest/gtest.h>

#include <algorithm>

#include "ObjectsFixture.h"
#include "level/LevelMaster2.h"
#include "level/SecretLevelMaster.h"
#include "level/SpaceLevelMaster.h"
#include "objects/GemLook.h"
#include "shooting/ActiveBullets.h"
#include "state/Controller.h"

namespace game::objectstest {
namespace {

// Tests that need other field values add a "set" map to the returned entry; its keys read child
// path, colon, component, dot, field, as in Crate:Gem.GemID.
Json Place(const std::string& templ, const std::string& name, Vec2 at) {
  return {{"template", templ}, {"name", name}, {"position", {at.x, at.y}}};
}

// The same crate is broken twice, once with its gem new and once with it already on record. The
// three masters' flags are cleared by hand before the shot, so a true one can only come from this
// break.
TEST_F(ObjectsTest, GemCrateShowsANewGemAndMarksItFoundForEveryMaster) {
  for (bool collectedBefore : {false, true}) {
    SCOPED_TRACE(collectedBefore);
    Json crate = Place("GemCrate", "Box", {0, 0});
    crate["set"] = {{"Crate:Gem.GemID", 12}};
    ASSERT_TRUE(Load({crate}));
    Controller::Gems.assign(100, false);
    Controller::Gems[12] = collectedBefore;
    LevelMaster2::GotGem = SecretLevelMaster::GotGem = SpaceLevelMaster::GotGem = false;
    // Shots start two units below the target at speed 10. With no gravity and 0.02 s a frame that
    // is 0.2 units a frame, so the centre is reached after about ten frames and the limit of 60
    // leaves ample room.
    engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
    ASSERT_TRUE(RunUntil([&] { return !Exists("Box/Crate"); }, 60));
    EXPECT_TRUE(Active("Box/Burst"));
    EXPECT_EQ(Active("Box/Gem"), !collectedBefore);
    EXPECT_EQ(LevelMaster2::GotGem, !collectedBefore);
    EXPECT_EQ(SecretLevelMaster::GotGem, !collectedBefore);
    EXPECT_EQ(SpaceLevelMaster::GotGem, !collectedBefore);
    EXPECT_EQ(Controller::Gems[12], collectedBefore) << "the record waits for the win";
    EXPECT_TRUE(shot) << "not consumed";
  }
}

// A crate shows the gem it holds, by its id, in its window and once broken;
// an id past the known gems keeps the template's drawing.
TEST_F(ObjectsTest, GemCrateShowsItsOwnGem) {
  // Id 17 is the last with a drawing of its own and 40 falls back to GemBrown. Both lie inside the
  // 100-entry record, which is cleared on each pass, so the gem counts as new and shows after the
  // break.
  for (int id : {0, 3, 6, 9, 17, 40}) {
    SCOPED_TRACE(id);
    Json crate = Place("GemCrate", "Box", {0, 0});
    crate["set"] = {{"Crate:Gem.GemID", id}};
    ASSERT_TRUE(Load({crate}));
    Controller::Gems.assign(100, false);
    e.runFrame();
    const std::string shown = id < 18 ? std::string(GemLook::SpriteName(id)) : "GemBrown";
    EXPECT_EQ(SpriteOf("Box/Crate/Window"), shown);
    Shoot({0, -2}, {0, 10});
    ASSERT_TRUE(RunUntil([&] { return !Exists("Box/Crate"); }, 60));
    EXPECT_TRUE(Active("Box/Gem"));
    EXPECT_EQ(SpriteOf("Box/Gem"), shown);
  }
}

// The generic gem reaches the record through the level master's grading.
TEST_F(ObjectsTest, GemFromACrateIsKeptOnlyIfTheLevelIsWon) {
  Json crate = Place("GemCrate", "Box", {0, 0});
  crate["set"] = {{"Crate:Gem.GemID", 12}};
  Json level = {{{"name", "Master"}, {"components", {{{"type", "LevelMaster2"}, {"GemID", 12}}}}}, crate};
  ASSERT_TRUE(Load(level));
  e.runFrame();
  Shoot({0, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return LevelMaster2::GotGem; }, 60));
  // GotGem is true at this point. Loading the level again has to drop it, or the GiveStar below
  // would record a gem from the abandoned try.
  ASSERT_TRUE(Load(level));  // restarted without winning
  e.runFrame();
  LevelMaster2::GiveStar();
  EXPECT_FALSE(Controller::Has(Controller::Gems, 12));

  Shoot({0, -2}, {0, 10});
  ASSERT_TRUE(RunUntil([&] { return LevelMaster2::GotGem; }, 60));
  LevelMaster2::GiveStar();  // the enemy's defeat grades the win
  EXPECT_TRUE(Controller::Has(Controller::Gems, 12));
}

TEST_F(ObjectsTest, FireBreaksAGemCrateButNotAColouredGem) {
  struct Case {
    const char* templ;
    const char* crate;  // what a break removes
    int entry;
  };
  // An entry of -1 marks the generic crate, the one expected to break; an empty crate path means
  // there is no crate to look for. The coloured gems must come through fire closed and unrecorded.
  for (Case c : {Case{"GemCrate", "Box/Crate", -1}, Case{"RedGem", "", 0}, Case{"BlueGem", "Box/Crate", 1},
                 Case{"GreenGem", "Box/Crate", 2}}) {
    SCOPED_TRACE(c.templ);
    ASSERT_TRUE(Load({Place(c.templ, "Box", {0, 0})}));
    Controller::Gems.assign(100, false);
    ActiveBullets::ActBullets = 1;
    engine::ObjectRef shot = Shoot({0, -2}, {0, 10}, "FireBullet");
    e.runFrames(40);
    bool isGemCrate = c.entry < 0;
    if (*c.crate) {
      EXPECT_EQ(Exists(c.crate), !isGemCrate) << "only the generic crate breaks";
    }
    EXPECT_EQ(Active("Box/Gem"), isGemCrate);
    if (!isGemCrate) {
      EXPECT_FALSE(Controller::Gems[c.entry]);
    }
    EXPECT_TRUE(shot);
    EXPECT_EQ(ActiveBullets::ActBullets, 1);
  }
}

// No win needed: the record is written the moment the bullet arrives. The red
// gem swallows every bullet, also once collected; the others sit in crates.
TEST_F(ObjectsTest, ColouredGemsAreRecordedTheMomentABulletHits) {
  struct Case {
    const char* templ;
    int entry;
    bool swallows;
  };
  for (Case c : {Case{"RedGem", 0, true}, Case{"BlueGem", 1, false}, Case{"GreenGem", 2, false}}) {
    SCOPED_TRACE(c.templ);
    ASSERT_TRUE(Load({Place(c.templ, "Box", {0, 0})}));
    Controller::Gems.assign(100, false);
    ActiveBullets::ActBullets = 2;
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      engine::ObjectRef shot = Shoot({0, -2}, {0, 10});
      // For the first bullet the record turning true marks the hit. For the second it is true from
      // the start and would end the wait before the bullet arrives, so there the red gem is judged
      // by the shot vanishing.
      ASSERT_TRUE(RunUntil([&] { return Controller::Gems[c.entry] && (i == 0 || !c.swallows || !shot); }, 60));
      EXPECT_TRUE(Active("Box/Gem"));
      EXPECT_EQ(static_cast<bool>(shot), !c.swallows);
      // The count starts at 2: the red gem leaves 1 after the first bullet and 0 after the second,
      // while a crate leaves it at 2.
      EXPECT_EQ(ActiveBullets::ActBullets, c.swallows ? 1 - i : 2);
      if (!c.swallows) {
        EXPECT_TRUE(Active("Box/Burst"));
        break;  // the crate is gone: nothing left for a second bullet
      }
      e.runFrame();
    }
    EXPECT_EQ(std::count(Controller::Gems.begin(), Controller::Gems.end(), true), 1) << "only its own entry";
  }
}

TEST_F(ObjectsTest, ColouredGemsIgnoreExplosionsOnceCollectedButNotBullets) {
  struct Case {
    const char* templ;
    int entry;
  };
  for (Case c : {Case{"RedGem", 0}, Case{"BlueGem", 1}, Case{"GreenGem", 2}}) {
    SCOPED_TRACE(c.templ);
    // Not collected: an explosion collects it.
    ASSERT_TRUE(Load({Place(c.templ, "Box", {0, 0}), ExplosionArea("Blast", {0, 0.5f}, 0.5f, false)}));
    e.runFrame();
    e.find("Blast")->setActive(true);
    e.runFrames(2);
    EXPECT_TRUE(Controller::Gems[c.entry]);
    EXPECT_TRUE(Active("Box/Gem"));

    // Collected before: the explosion leaves it alone, a bullet still breaks it open.
    ASSERT_TRUE(Load({Place(c.templ, "Box", {0, 0}), ExplosionArea("Blast", {0, 0.5f}, 0.5f, false)}));
    // The record made by the first blast survives the second load, and that is what makes this gem
    // a collected one.
    e.runFrame();
    e.find("Blast")->setActive(true);
    e.runFrames(2);
    EXPECT_TRUE(Exists("Blast"));
    EXPECT_FALSE(Active("Box/Gem"));
    if (c.entry > 0) {
      EXPECT_TRUE(Exists("Box/Crate"));
    }
    Shoot({0, -2}, {0, 10});
    ASSERT_TRUE(RunUntil([&] { return Active("Box/Gem"); }, 60));
    if (c.entry > 0) {
      EXPECT_TRUE(Active("Box/Burst"));
      // The crate can outlast the frame in which the gem appears, so one more runs before it has
      // to be gone.
      e.runFrame();
      EXPECT_FALSE(Exists("Box/Crate"));
    }
    Controller::Gems.assign(100, false);
  }
}

// ---------------------------------------------------------------- AutoDestruct

TEST_F(ObjectsTest, AutoDestructRemovesItsObjectOneScaledSecondAfterItStarts) {
  // At half speed one scaled second takes two real ones, about 100 frames, well within the limit
  // of 200. The ten inactive frames are 0.2 s, more than the 0.05 tolerance, so a count that began
  // too early would fail.
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    ASSERT_TRUE(Load({{{"name", "Puff"}, {"active", false}, {"components", {{{"type", "AutoDestruct"}}}}}}));
    e.time().timeScale = scale;
    e.runFrames(10);  // inactive: not started, not counting
    e.find("Puff")->setActive(true);
    const double real = e.time().unscaledTime;
    ASSERT_TRUE(RunUntil([&] { return !Exists("Puff"); }, 200));
    EXPECT_NEAR(e.time().unscaledTime - real, 1.0 / scale, 0.05);
    e.time().timeScale = 1;
  }
}

}  // namespace
}  // namespace game::objectstest
