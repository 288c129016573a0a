// Level buttons of the menu: icons from the progress record, unlocking in
// order, secret levels opened by entering them, and space levels opened by
// totals and started through the space-world intro.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/LoadSpace.h"
#include "menu/MenuMater.h"
#include "objects/AlienPost.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Every state has a sprite name of its own, so an override's name tells which state was chosen.
// The sprites are added to the engine before it loads a scene that uses them.
void AddLevelSprites(engine::Engine& e) {
  AddSprites(e, {"Plat", "Gold", "Silver", "Bronze", "NoStar", "WeirdOn", "WeirdOff", "GemOn", "GemOff", "ShoeOn",
                 "ShoeOff", "SceneIcon", "ButtonLook", "Req"});
}

// SceneIcon is the picture set by the scene. It is what remains visible when a button component
// leaves the icon alone.
Json Icon(const std::string& name) { return {{"name", name}, {"components", {{{"type", "Image"}, {"sprite", "SceneIcon"}}}}}; }

// The component reaches its icons and its own button by path from the root name "Level", so a
// scene can hold just one of these. The interactable argument is the state before the component
// has run.
Json LevelButton(int level, bool haveGem, int gemId, bool interactable) {
  return {{"name", "Level"},
          {"components",
           {{{"type", "Image"}, {"sprite", "ButtonLook"}},
            {{"type", "Button"}, {"interactable", interactable}},
            {{"type", "LoadButton"}, {"ActivePlat", "Plat"},       {"ActiveGold", "Gold"},
             {"ActiveSilver", "Silver"}, {"ActiveBronze", "Bronze"}, {"HiddenStar", "NoStar"},
             {"ActiveWeird", "WeirdOn"}, {"HiddenWeird", "WeirdOff"}, {"HiddenGem", "GemOff"},
             {"ActiveGem", "GemOn"},     {"HaveGem", haveGem},        {"GemID", gemId},
             {"StarImage", "Level/Star"}, {"WeirdImage", "Level/Weird"}, {"GemImage", "Level/Gem"},
             {"Button", "Level"},         {"Level", level}}}},
          {"children", {Icon("Star"), Icon("Weird"), Icon("Gem")}}};
}

Json Scene(std::vector<Json> objects) { return {{"objects", objects}}; }

class LevelButtons : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AddLevelSprites(e);
  }
  // One frame runs after loading, so checks right after Load already see the result of the first
  // update.
  void Load(const Json& scene) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, scene.dump()));
    e.runFrame();
  }
  engine::Engine e;
};

TEST_F(LevelButtons, StarIconShowsTheBestTierTheLevelHolds) {
  struct Case {
    bool plat, gold, silver, bronze;
    const char* icon;
  };
  // The cases include records with gaps, such as gold without silver or bronze, and platinum with
  // only bronze. The icon must follow the highest tier held and not rely on the lower ones being
  // set.
  const Case cases[] = {{false, false, false, false, "NoStar"}, {false, false, false, true, "Bronze"},
                        {false, false, true, true, "Silver"},   {false, true, false, false, "Gold"},
                        {true, false, false, true, "Plat"},     {true, true, true, true, "Plat"}};
  for (const Case& c : cases) {
    // All four flags are written for each case, because the record carries over from one pass to
    // the next.
    Controller::PlatStar[7] = c.plat;
    Controller::GoldStar[7] = c.gold;
    Controller::SilverStar[7] = c.silver;
    Controller::BronzeStar[7] = c.bronze;
    ASSERT_NO_FATAL_FAILURE(Load(Scene({LevelButton(7, false, 0, false)})));
    EXPECT_EQ(OverrideOf(e, "Level/Star"), c.icon);
  }
}

TEST_F(LevelButtons, WeirdAndGemIconsFollowTheRecordAndNoGemKeepsTheScenesIcon) {
  struct Case {
    bool weird, haveGem, gem;
    const char *weirdIcon, *gemIcon;
  };
  // The third case holds gem 12 but has HaveGem off: the override stays empty even though the
  // record says the gem was found.
  const Case cases[] = {{false, true, false, "WeirdOff", "GemOff"},
                        {true, true, true, "WeirdOn", "GemOn"},
                        {true, false, true, "WeirdOn", ""},  // HaveGem false: left as the scene set it
                        {false, false, false, "WeirdOff", ""}};
  for (const Case& c : cases) {
    Controller::Weird[7] = c.weird;
    Controller::Gems[12] = c.gem;
    ASSERT_NO_FATAL_FAILURE(Load(Scene({LevelButton(7, c.haveGem, 12, false)})));
    EXPECT_EQ(OverrideOf(e, "Level/Weird"), c.weirdIcon);
    EXPECT_EQ(OverrideOf(e, "Level/Gem"), c.gemIcon);
    // The icon's own sprite stays SceneIcon in every case, as the component only sets the override
    // on top of it.
    EXPECT_EQ(SpriteOf(e, "Level/Gem"), "SceneIcon");
  }
}

TEST_F(LevelButtons, UnlockInTheFirstFrameThePreviousLevelHoldsAnyTier) {
  // Each tier is tried alone as the key. The inner loop clears all four lists first, otherwise a
  // star left by the previous pass would open level 5 too early.
  for (auto* tier : {&Controller::BronzeStar, &Controller::SilverStar, &Controller::GoldStar, &Controller::PlatStar}) {
    for (auto* t : {&Controller::BronzeStar, &Controller::SilverStar, &Controller::GoldStar, &Controller::PlatStar})
      t->assign(100, false);
    ASSERT_NO_FATAL_FAILURE(Load(Scene({LevelButton(5, false, 0, false)})));
    // Stars on the level itself or further back do not open it.
    (*tier)[5] = true;
    (*tier)[3] = true;
    // Level 5 looks only at level 4. Stars at 5 and 3 are set here, so an index that is off by one
    // in either direction would open the button.
    e.runFrames(2);
    EXPECT_FALSE(Interactable(e, "Level"));
    (*tier)[4] = true;
    // A single frame is enough, because the button checks the record again while it is locked.
    e.runFrame();
    EXPECT_TRUE(Interactable(e, "Level"));
    // Once open it stays open while the scene lasts.
    (*tier)[4] = false;
    // Removing the star shows that the component only ever opens the button and never closes it.
    e.runFrame();
    EXPECT_TRUE(Interactable(e, "Level"));
  }
}

// Level 1 looks at index 0, where no star is held. Without a star the component leaves the button
// untouched, so the first level can be opened by the scene itself; both starting values have to
// survive.
TEST_F(LevelButtons, ALevelWhosePreviousLevelHasNoStarStaysAsTheSceneSetIt) {
  ASSERT_NO_FATAL_FAILURE(Load(Scene({LevelButton(1, false, 0, true)})));
  e.runFrames(3);
  EXPECT_TRUE(Interactable(e, "Level"));
  ASSERT_NO_FATAL_FAILURE(Load(Scene({LevelButton(1, false, 0, false)})));
  e.runFrames(3);
  EXPECT_FALSE(Interactable(e, "Level"));
}

TEST_F(LevelButtons, IndexSettingsOutsideTheRecordAreRejectedWhenLoading) {
  struct Case {
    int level, gemId;
    const char* setting;
  };
  // The record has 100 entries. Level 100 and gem 100 are one past the end and gem -1 is one
  // before the start. Level 0 is refused as well, since its previous level would be index -1.
  for (const Case& c : {Case{0, 0, "Level"}, Case{100, 0, "Level"}, Case{5, 100, "GemID"}, Case{5, -1, "GemID"}}) {
    auto errors = LoadErrors(e, Scene({LevelButton(c.level, true, c.gemId, false)}).dump());
    EXPECT_TRUE(AnyContains(errors, c.setting)) << c.level << " " << c.gemId;
  }
}

// The button starts locked, so an interactable state seen in a test must come from LoadSecret. As
// with the level button, the paths depend on the root name "Secret".
Json SecretButton(int level, int gemId) {
  return {{"name", "Secret"},
          {"components",
           {{{"type", "Button"}, {"interactable", false}},
            {{"type", "LoadSecret"}, {"ActiveShoe", "ShoeOn"}, {"HiddenShoe", "ShoeOff"}, {"ActiveGem", "GemOn"},
             {"HiddenGem", "GemOff"}, {"GemID", gemId}, {"Level", level}, {"ShoeImage", "Secret/Shoe"},
             {"GemImage", "Secret/Gem"}, {"SecretButton", "Secret"}}}},
          {"children", {Icon("Shoe"), Icon("Gem")}}};
}

TEST_F(LevelButtons, SecretLevelStaysLockedUntilEnteredEvenWithItsGemAndHorseshoe) {
  ASSERT_NO_FATAL_FAILURE(Load(Scene({SecretButton(3, 20)})));
  EXPECT_EQ(OverrideOf(e, "Secret/Gem"), "GemOff");
  EXPECT_EQ(OverrideOf(e, "Secret/Shoe"), "ShoeOff");

  // The icons and the lock read different parts of the record. The gem and horseshoe of level 3
  // change both icons, yet the button stays locked because only its neighbour, level 2, is
  // unlocked.
  Controller::Gems[20] = true;
  Controller::HorseShoe[3] = true;
  Controller::UnlockedSecret[2] = true;  // another secret level
  ASSERT_NO_FATAL_FAILURE(Load(Scene({SecretButton(3, 20)})));
  EXPECT_EQ(OverrideOf(e, "Secret/Gem"), "GemOn");
  EXPECT_EQ(OverrideOf(e, "Secret/Shoe"), "ShoeOn");
  e.runFrames(2);
  EXPECT_FALSE(Interactable(e, "Secret"));

  // The unlock is set while the scene is already open, and the next frame picks it up without a
  // reload.
  Controller::UnlockedSecret[3] = true;
  e.runFrame();
  EXPECT_TRUE(Interactable(e, "Secret"));
}

// A click calls LoadSpace.Load through the button's onClick list, so it goes through the
// interactable check first. GemID is fixed at 9, and levelId is the build index of the level to
// start.
Json SpaceButton(int weirdReq, int platReq, int levelId) {
  return {{"name", "Space"},
          {"components",
           {{{"type", "Button"}, {"interactable", false}, {"onClick", {{{"target", "Space"}, {"call", "LoadSpace.Load"}}}}},
            {{"type", "LoadSpace"}, {"ActiveGem", "GemOn"}, {"HiddenGem", "GemOff"}, {"GemID", 9},
             {"WeirdReq", weirdReq}, {"PlatReq", platReq}, {"GemImage", "Space/Gem"}, {"ReqImage", "Space/Req"},
             {"SecretButton", "Space"}, {"LevelID", levelId}}}},
          {"children", {Icon("Gem"), {{"name", "Req"}}}}};
}

// Zero requirements are met by an empty record, so the first frame both opens the button and hides
// the requirement display.
TEST_F(LevelButtons, SpaceLevelWithoutRequirementsIsOpenFromTheFirstFrame) {
  ASSERT_NO_FATAL_FAILURE(Load(Scene({SpaceButton(0, 0, 45)})));
  EXPECT_TRUE(Interactable(e, "Space"));
  EXPECT_FALSE(Active(e, "Space/Req"));
  EXPECT_EQ(OverrideOf(e, "Space/Gem"), "GemOff");
}

TEST_F(LevelButtons, SpaceLevelOpensAtExactlyItsRequirements) {
  struct Case {
    int weirds, plats;
    bool open;
  };
  // Both totals must be reached. With 10 weirds and 4 plats required, 9 and 4 or 10 and 3 stay
  // locked, 10 and 4 open the level, and 11 and 40 show that going over is fine.
  for (const Case& c : {Case{9, 4, false}, Case{10, 3, false}, Case{10, 4, true}, Case{11, 40, true}}) {
    Controller::Weirds = c.weirds;
    Controller::Plats = c.plats;
    ASSERT_NO_FATAL_FAILURE(Load(Scene({SpaceButton(10, 4, 45)})));
    EXPECT_EQ(Interactable(e, "Space"), c.open) << c.weirds << " " << c.plats;
    // The requirement display is the exact opposite of the lock: visible while the level is closed
    // and gone once it opens.
    EXPECT_EQ(Active(e, "Space/Req"), !c.open) << c.weirds << " " << c.plats;
  }
}

// With the real scene list: the space button in the menu (build index 0),
// the intro at 52 and the space level at 45.
TEST_F(LevelButtons, SpaceLevelGoesThroughTheIntroUntilTheSpaceWorldIsOpen) {
  // This local engine hides the fixture's one, because changing scenes needs content with a scene
  // list. The 53 scenes cover build indexes 0 to 52, so the intro is the last of them.
  engine::Engine e({.contentFolder = WriteContent(53, {{0, Scene({SpaceButton(2, 1, 45)})}})});
  AddLevelSprites(e);
  ASSERT_TRUE(e.loadSceneNow(0));
  e.runFrame();
  Click(e, "Space");  // locked: does nothing
  e.runFrame();
  ASSERT_EQ(e.activeSceneIndex(), 0);

  // The totals now equal the requirements of 2 and 1. The button opens only during the next frame,
  // so that frame has to run before the second click.
  Controller::Weirds = 2;
  Controller::Plats = 1;
  MenuMater::ActiveLevels = 3;
  MenuMater::ActiveScreen = 3500;
  e.runFrame();
  // Time is stopped as if the menu had been left paused. The click must set the scale back to 1,
  // or the next scene would start frozen.
  e.time().timeScale = 0;
  Click(e, "Space");
  // The click stores the real target, 45, for the intro to use, and loads the intro instead. It
  // also replaces the in-between scroll value 3500 with the page number held in ActiveLevels, 3.
  EXPECT_EQ(AlienPost::LevelToLoad, 45);
  EXPECT_EQ(e.time().timeScale, 1);
  EXPECT_EQ(MenuMater::ActiveScreen, 3);
  EXPECT_EQ(e.activeSceneIndex(), 0);  // the switch waits for the end of the frame
  e.runFrame();
  EXPECT_EQ(e.activeSceneIndex(), LoadSpace::kSpaceIntroScene);

  // The intro's post has opened the space world; back in the menu the same
  // button starts the level itself.
  Controller::SpaceUnlocked = true;
  // Cleared so that the last check can tell the two routes apart: a direct start must not store a
  // target, and the value has to stay 0.
  AlienPost::LevelToLoad = 0;
  ASSERT_TRUE(e.loadSceneNow(0));
  e.runFrame();
  Click(e, "Space");
  e.runFrame();
  EXPECT_EQ(e.activeSceneIndex(), 45);
  EXPECT_EQ(AlienPost::LevelToLoad, 0);
}

// The level button templates of the game's content, placed with per-level overrides.
TEST_F(LevelButtons, TheContentTemplatesShowTheRecordAndUnlock) {
  engine::Engine e({.contentFolder = TRICKSHOT_SOURCE_DIR "/content"});
  // Each entry serves a purpose. Gold together with bronze on level 2 must show gold, and either
  // one opens level 3; silver on level 1 opens level 2. The horseshoe of secret level 4 changes
  // its icon but not its lock.
  Controller::GoldStar[2] = Controller::BronzeStar[2] = true;
  Controller::SilverStar[1] = true;
  Controller::HorseShoe[4] = true;
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, R"({"objects": [
    {"template": "LevelButton", "name": "L2", "set": {"LoadButton.Level": 2, "LoadLevel.LevelID": 2, "Label:Text.text": "2"}},
    {"template": "LevelButton", "name": "L3", "set": {"LoadButton.Level": 3, "LoadButton.HaveGem": true, "LoadButton.GemID": 5}},
    {"template": "SecretLevelButton", "name": "S4", "set": {"LoadSecret.Level": 4}},
    {"template": "SpaceLevelButton", "name": "Space", "set": {"LoadSpace.WeirdReq": 1}}]})"));
  e.runFrame();
  EXPECT_EQ(OverrideOf(e, "L2/Star"), "IconStarGold");
  EXPECT_TRUE(Interactable(e, "L2"));
  // L3 is open through the stars of level 2 but holds none itself, so its star icon is the hidden
  // one.
  EXPECT_EQ(OverrideOf(e, "L3/Star"), "IconStarHidden");
  EXPECT_EQ(OverrideOf(e, "L3/Gem"), "IconGemHidden");
  EXPECT_TRUE(Interactable(e, "L3"));
  EXPECT_EQ(OverrideOf(e, "S4/Shoe"), "IconShoe");
  EXPECT_FALSE(Interactable(e, "S4"));
  // One weird thing is required and none is recorded, so the space button stays locked with its
  // requirement showing.
  EXPECT_FALSE(Interactable(e, "Space"));
  EXPECT_TRUE(Active(e, "Space/Requirement"));
}

}  // namespace
}  // namespace game::menutest
