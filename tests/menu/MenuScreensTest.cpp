// The menu's page state machine and backgrounds, driven through clicks on
// real buttons in a fixture menu with all seventeen panels.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/BackGrounds.h"
#include "menu/LevelButtons.h"
#include "menu/MenuMater.h"
#include "platform/drawing/Animator.h"

namespace game::menutest {
namespace {

// Each name serves both as a fixture object and as the MenuMater setting that refers to it. The
// order matters to Shown(), which lists panels in this sequence.
const char* const kPanels[] = {"Levels1", "Levels2", "Levels3", "Levels4", "Levels5", "Levels6",
                               "Levels7", "Levels8", "Secret1", "Secret2", "Space1",  "Store",
                               "Skins",   "Skins2",  "Guns",    "Guns2",   "Guns3",   "Make"};

// Builds an object whose Button calls a LevelButtons method on the object itself, which is why the
// binding's target repeats the name. The screen id is a starting value, as Open() and Back()
// overwrite it before clicking.
Json PageButton(const std::string& name, const std::string& call, int screenId) {
  return {{"name", name},
          {"components",
           {{{"type", "Button"}, {"onClick", {{{"target", name}, {"call", "LevelButtons." + call}}}}},
            {{"type", "LevelButtons"}, {"ScreenID", screenId}}}}};
}

// Every panel (all shown at first), the menu, the background and two buttons.
Json MenuScene() {
  Json objects = Json::array();
  Json mater = {{"type", "MenuMater"}};
  for (const char* p : kPanels) {
    objects.push_back({{"name", p}});
    // The setting and the object share the name, so a new panel needs no second list here.
    mater[p] = p;
  }
  objects.push_back({{"name", "Menu"}, {"components", {mater}}});
  Json states = Json::array();
  // State v shows sprite "Bg" plus v, so a test can read the background index from the sprite:
  // index 2 gives "Bg2".
  for (int v = 0; v <= 4; ++v) states.push_back({{"value", v}, {"sprite", "Bg" + std::to_string(v)}});
  objects.push_back({{"name", "Background"},
                     {"components",
                      {{{"type", "Image"}, {"sprite", "Bg0"}},
                       {{"type", "Animator"}, {"parameter", "ActiveBG"}, {"states", states}},
                       {{"type", "BackGrounds"}, {"animator2", "Background"}}}}});
  objects.push_back(PageButton("Page", "Button", 1));
  objects.push_back(PageButton("Back", "BackButton", 1));
  return {{"objects", objects}};
}

class MenuScreens : public MenuTest {
 protected:
  // Sprites are added first because the scene's settings name them. LoadScene() asserts inside a
  // helper, which would not stop SetUp by itself, so ASSERT_NO_FATAL_FAILURE passes the failure
  // on. No frame is run, which leaves the first one to each test.
  void SetUp() override {
    MenuTest::SetUp();
    AddSprites(e, {"Bg0", "Bg1", "Bg2", "Bg3", "Bg4"});
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, MenuScene().dump()));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> on;
    for (const char* p : kPanels)
      if (Active(e, p)) on.push_back(p);
    return on;
  }
  // Uses one button for any page by changing its ScreenID. The click sets the active screen and
  // the background at once, but the panels change in the next frame.
  void Open(int screenId) {
    Get<LevelButtons>(e, "Page").ScreenID = screenId;
    Click(e, "Page");
  }
  // Here the id does not choose the page, which comes from MenuMater::ActiveLevels. It decides the
  // background alone.
  void Back(int screenId) {
    Get<LevelButtons>(e, "Back").ScreenID = screenId;
    Click(e, "Back");
  }
  int AnimatorBG() { return Get<engine::Animator>(e, "Background").getInteger("ActiveBG"); }
  engine::Engine e;
};

using Panels = std::vector<std::string>;

TEST_F(MenuScreens, StartsOnRegularPageOneWithEveryOtherPanelHidden) {
  e.runFrame();
  EXPECT_EQ(Shown(), Panels{"Levels1"});
  EXPECT_EQ(MenuMater::ActiveScreen, 1);
  EXPECT_EQ(MenuMater::ActiveLevels, 1);
  EXPECT_EQ(BackGrounds::ActBG, 0);
  EXPECT_EQ(SpriteOf(e, "Background"), "Bg0");
}

TEST_F(MenuScreens, EachScreenIdShowsOnlyItsPanelAndOnlyLevelPagesAreRemembered) {
  struct Case {
    int id;
    const char* panel;
    bool levelPage;
  };
  const Case cases[] = {{1, "Levels1", true},   {2, "Levels2", true},  {3, "Levels3", true},  {4, "Levels4", true},
                        {5, "Levels5", true},   {6, "Levels6", true},  {7, "Levels7", true},  {8, "Levels8", true},
                        {500, "Secret1", true}, {501, "Secret2", true}, {3500, "Space1", true}, {1000, "Store", false},
                        {2000, "Skins", false}, {2001, "Skins2", false}, {3000, "Guns", false}, {3001, "Guns2", false},
                        {3002, "Guns3", false}, {4000, "Make", true}};
  for (const Case& c : cases) {
    MenuMater::ActiveLevels = 77;  // no page has this id: shows whether it was written
    MenuMater::ActiveScreen = c.id;
    e.runFrame();
    EXPECT_EQ(Shown(), Panels{c.panel}) << c.id;
    // Store, id 1000, must leave the 77 in place, while Space1 must replace it with 3500.
    EXPECT_EQ(MenuMater::ActiveLevels, c.levelPage ? c.id : 77) << c.id;
  }
}

TEST_F(MenuScreens, ZeroOrNegativeIdBecomesPageOneWithTheSwitchAFrameLater) {
  // Zero, a plain negative and the negative of a real id, so dropping the sign would be noticed.
  // The first frame only corrects the ids to 1 and still shows Levels3; the second switches the
  // panel.
  for (int bad : {0, -1, -3500}) {
    MenuMater::ActiveScreen = 3;
    e.runFrame();
    ASSERT_EQ(Shown(), Panels{"Levels3"});
    MenuMater::ActiveScreen = bad;
    e.runFrame();
    EXPECT_EQ(MenuMater::ActiveScreen, 1) << bad;
    EXPECT_EQ(MenuMater::ActiveLevels, 1) << bad;
    EXPECT_EQ(Shown(), Panels{"Levels3"}) << bad;
    e.runFrame();
    EXPECT_EQ(Shown(), Panels{"Levels1"}) << bad;
  }
}

TEST_F(MenuScreens, IdsWithoutAPageLeaveThePanelsAndTheLevelPageAsTheyAre) {
  // Page 4 and then a shop page, so that the panel shown and the remembered level page differ and
  // a change to either can be seen.
  MenuMater::ActiveScreen = 4;
  e.runFrame();
  MenuMater::ActiveScreen = 2000;
  e.runFrame();
  // Mostly direct neighbours of real ids, such as 499 and 502 around the secret pages. Unlike zero
  // or a negative id, they are kept as they are and not turned into 1.
  for (int id : {9, 499, 502, 999, 1001, 3003, 3499, 4001, 1000000}) {
    MenuMater::ActiveScreen = id;
    e.runFrames(2);
    EXPECT_EQ(Shown(), Panels{"Skins"}) << id;
    EXPECT_EQ(MenuMater::ActiveScreen, id);
    EXPECT_EQ(MenuMater::ActiveLevels, 4) << id;
  }
}

TEST_F(MenuScreens, BackFromAnyShopPageReturnsToTheLastLevelPage) {
  e.runFrame();
  Open(501);
  e.runFrame();
  for (int shop : {1000, 2000, 2001, 3000, 3001, 3002}) {
    Open(shop);
    // MenuMater looks at the active screen once a frame. Without this call it would meet just the
    // last shop id, and the others would go untested.
    e.runFrame();
  }
  EXPECT_EQ(Shown(), Panels{"Guns3"});
  EXPECT_EQ(MenuMater::ActiveLevels, 501);
  Back(3002);
  e.runFrame();
  EXPECT_EQ(MenuMater::ActiveScreen, 501);
  EXPECT_EQ(Shown(), Panels{"Secret2"});
}

TEST_F(MenuScreens, PageAndBackButtonsChooseTheBackgroundByBandDifferently) {
  const int kUnchanged = -1;
  struct Case {
    int id, page, back;
  };
  // Tested in order 1..499, 1000..2999, 3000..3999, 500..999; the back button
  // counts 0 as a regular page too.
  const Case cases[] = {{-1, kUnchanged, kUnchanged}, {0, kUnchanged, 1}, {1, 1, 1},       {499, 1, 1},
                        {500, 4, 4},                  {999, 4, 4},        {1000, 2, 2},    {2999, 2, 2},
                        {3000, 3, 3},                 {3500, 3, 3},       {3999, 3, 3},    {4000, kUnchanged, kUnchanged}};
  e.runFrame();
  for (const Case& c : cases) {
    for (bool back : {false, true}) {
      // Reset before each click, so an id outside the bands shows up as a 9 left in place. For id
      // 0 the page button leaves 9 and the back button gives 1.
      BackGrounds::ActBG = 9;  // no band gives 9
      back ? Back(c.id) : Open(c.id);
      const int want = back ? c.back : c.page;
      EXPECT_EQ(BackGrounds::ActBG, want == kUnchanged ? 9 : want) << c.id << (back ? " back" : " page");
      // The animator receives the index at once, changed or not.
      EXPECT_EQ(AnimatorBG(), BackGrounds::ActBG) << c.id;
    }
  }
}

TEST_F(MenuScreens, BackButtonTakesTheBackgroundFromItsOwnIdNotFromTheLevelPage) {
  e.runFrame();
  Open(500);  // secret page: background 4
  e.runFrame();
  Open(1000);
  e.runFrame();
  // The click returns to page 500, whose own background would be 4, but id 1000 lies in the band
  // 1000 to 2999 and gives 2.
  Back(1000);
  EXPECT_EQ(MenuMater::ActiveScreen, 500);
  EXPECT_EQ(BackGrounds::ActBG, 2);
  EXPECT_EQ(SpriteOf(e, "Background"), "Bg2");
}

TEST_F(MenuScreens, PageButtonWithIdZeroKeepsTheBackgroundAndLeadsToPageOne) {
  e.runFrame();
  Open(3000);
  e.runFrame();
  Open(0);
  EXPECT_EQ(BackGrounds::ActBG, 3);
  // Two frames, because the first turns id 0 into 1 and the second shows the page.
  e.runFrames(2);
  EXPECT_EQ(Shown(), Panels{"Levels1"});
}

TEST_F(MenuScreens, RewardOfferPanelOpensAndCloses) {
  Json scene = MenuScene();
  // The panel starts inactive, so the click has something to change. LevelButtons finds it through
  // its Canvas setting, and opening and closing hang on the button's click and release.
  scene["objects"].push_back({{"name", "Offer"}, {"active", false}});
  scene["objects"].push_back({{"name", "Reward"},
                              {"components",
                               {{{"type", "Button"},
                                 {"onClick", {{{"target", "Reward"}, {"call", "LevelButtons.OpenRewarded"}}}},
                                 {"onRelease", {{{"target", "Reward"}, {"call", "LevelButtons.CloseRewarded"}}}}},
                                {{"type", "LevelButtons"}, {"Canvas", "Offer"}}}}});
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, scene.dump()));
  e.runFrame();
  Click(e, "Reward");
  EXPECT_TRUE(Active(e, "Offer"));
  Get<engine::Button>(e, "Reward").release();
  EXPECT_FALSE(Active(e, "Offer"));
}

TEST_F(MenuScreens, WithoutAStartedBackgroundAPageButtonStillOpensItsPage) {
  Json scene = MenuScene();
  auto& objects = scene["objects"];
  // Takes out the one object with the Image, Animator and BackGrounds. Id 2000 must still open its
  // page and set the static ActBG to 2, with no animator to pass it to.
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Json& o) { return o["name"] == "Background"; }),
                objects.end());
  ASSERT_NO_FATAL_FAILURE(LoadScene(e, scene.dump()));
  e.runFrame();
  Open(2000);
  e.runFrame();
  EXPECT_EQ(Shown(), Panels{"Skins"});
  EXPECT_EQ(BackGrounds::ActBG, 2);
}

TEST_F(MenuScreens, EveryPanelMustBeSet) {
  Json scene = MenuScene();
  for (auto& o : scene["objects"])
    if (o["name"] == "Menu") o["components"][0].erase("Guns2");
  auto errors = LoadErrors(e, scene.dump());
  EXPECT_TRUE(AnyContains(errors, "Guns2")) << (errors.empty() ? "" : errors[0]);
}

// A level started from page 3 and left again: the menu opens on page 3 in its
// first frame, on the background chosen before the level.
class MenuAcrossScenes : public MenuTest {};

TEST_F(MenuAcrossScenes, LeavingALevelReopensTheLastLevelPageAndBackground) {
  Json menu = MenuScene();
  menu["objects"].push_back({{"name", "Play"},
                             {"components",
                              {{{"type", "Button"}, {"onClick", {{{"target", "Play"}, {"call", "LoadLevel.Load"}}}}},
                               {{"type", "LoadLevel"}, {"LevelID", 1}}}}});
  Json level = {{"objects",
                 {{{"name", "Quit"},
                   {"components",
                    {{{"type", "Button"}, {"onClick", {{{"target", "Quit"}, {"call", "LoadLevel.Load"}}}}},
                     {{"type", "LoadLevel"}, {"LevelID", 0}}}}}}}};
  // The engine is local to the test because its content folder must be written first. A scene's
  // place in the list is its build index: the menu is 0 and the level 1, matching the two LevelID
  // settings.
  engine::Engine e({.contentFolder = WriteContent(2, {{0, menu}, {1, level}})});
  AddSprites(e, {"Bg0", "Bg1", "Bg2", "Bg3", "Bg4"});
  ASSERT_TRUE(e.loadSceneNow(0));
  e.runFrame();
  auto open = [&](const char* button, int id) {
    Get<LevelButtons>(e, button).ScreenID = id;
    Click(e, button);
    e.runFrame();
  };
  // Page 3 is remembered and sets background 1, then the Store sets background 2. Back with id 2
  // returns to page 3, not page 2, and its id brings background 1 again.
  open("Page", 3);
  open("Page", 1000);
  open("Back", 2);  // back to page 3, regular background
  ASSERT_TRUE(Active(e, "Levels3"));
  Click(e, "Play");
  // A click on a LoadLevel button takes effect during the next frame, so the scene index is read
  // after it.
  e.runFrame();
  ASSERT_EQ(e.activeSceneIndex(), 1);
  Click(e, "Quit");
  e.runFrame();
  ASSERT_EQ(e.activeSceneIndex(), 0);
  // The reloaded menu gets just this one frame. Page and background survive the scene change in
  // static members, so Levels3 must open directly, and "Bg1" must replace the "Bg0" that the scene
  // file gives the image.
  e.runFrame();
  for (const char* p : kPanels) EXPECT_EQ(Active(e, p), std::string(p) == "Levels3") << p;
  EXPECT_EQ(SpriteOf(e, "Background"), "Bg1");
}

}  // namespace
}  // namespace game::menutest
