// The game's own menu scene (build index 0 of the content), loaded headless:
// every page button opens its page and every page can be reached, the level
// buttons carry the documented build indexes and gem ids, the shops buy and
// save, and the achievements board holds all eighteen gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MenuFixture.h"
#include "ads/InitializeAd.h"
#include "level/LoadLevel.h"
#include "menu/LevelButtons.h"
#include "menu/LoadButton.h"
#include "menu/LoadSecret.h"
#include "menu/LoadSpace.h"
#include "menu/MenuMater.h"
#include "menu/ShopButton.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/ads/ScriptedAdService.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Maps each screen id to the name of its panel under Canvas. The tests judge the menu against this
// table: Shown() looks up the panels, PanelOf() turns an object back into an id, and the link test
// wants each id here reachable. Zero must stay out of it, because PanelOf() returns 0 for "no
// page". Being a std::map, it keeps its ids in ascending order, which is also the order of the
// names in Shown().
const std::map<int, std::string> kPanels = {
    {1, "Levels1"},    {2, "Levels2"},   {3, "Levels3"}, {4, "Levels4"}, {5, "Levels5"},     {6, "Levels6"},
    {7, "Levels7"},    {8, "Levels8"},   {500, "Secret1"}, {501, "Secret2"}, {3500, "Space1"}, {1000, "Store"},
    {2000, "Skins"},   {2001, "Skins2"}, {3000, "Guns"}, {3001, "Guns2"}, {3002, "Guns3"},
    {4000, "Make"}};

// True for the pages that MenuMater remembers as the place to go back to: 1 to 8, 500, 501, 3500
// and 4000. It is meant for ids from kPanels alone, since an id without a page, such as 9, also
// passes the first comparison.
bool LevelPage(int id) { return id < 1000 || id == 3500 || id == 4000; }

// Loads the real menu scene and works it through its buttons. Page, gold, guns and gems live in
// static members of MenuMater and Controller, so tests set these directly and run a frame for the
// scene to take them in.
class MenuScene : public MenuTest {
 protected:
  // The base class goes first because it sets up the data folder. The scripted adverts are in
  // place before the scene loads, so the scene starts with the service that `ads` points to. A
  // failed assertion in SetUp makes gtest skip the test body.
  void SetUp() override {
    MenuTest::SetUp();
    ads = InstallScriptedAds(e);
    // The lambda runs only when loading fails, as gtest evaluates the streamed message on failure
    // alone. It then prints the engine's log, where the reason can be looked for.
    ASSERT_TRUE(e.loadSceneNow(0)) << [] {
      std::string all;
      for (const auto& l : engine::Log::Lines()) all += l + "\n";
      return all;
    }();
    // Panels follow the active screen during a frame, so one frame here gives the tests a settled
    // page to start from.
    e.runFrame();
  }

  // Returning the full list lets one comparison check two things: that the wanted panel is on and
  // that the others are off. A panel missing from the scene counts as hidden, because Active() is
  // false for an unknown path.
  std::vector<std::string> Shown() {
    std::vector<std::string> on;
    for (const auto& [id, panel] : kPanels)
      if (Active(e, "Canvas/" + panel)) on.push_back(panel);
    return on;
  }
  // Skips the buttons by writing the id itself, then runs the one frame MenuMater needs to switch
  // panels. Showing a level page also makes it the page that back buttons return to.
  void Show(int screenId) {
    MenuMater::ActiveScreen = screenId;
    e.runFrame();
  }
  // The screen id of the panel that holds an object.
  int PanelOf(const engine::Object* o) {
    // Climbs from the object itself towards the root and compares whole paths. A prefix test would
    // not do, because "Canvas/Skins" is also the start of "Canvas/Skins2".
    for (; o; o = o->parent())
      for (const auto& [id, panel] : kPanels)
        if (o->path() == "Canvas/" + panel) return id;
    return 0;
  }
  // Clicks, then runs a few frames: gun buttons refresh their look on physics steps.
  void Press(const std::string& path) {
    // Click() calls the button's click() directly, so usability is asserted first. On failure this
    // returns from Press() alone: the test is marked as failed, but its next lines still run.
    ASSERT_TRUE(Get<engine::Button>(e, path).usable()) << path;
    Click(e, path);
    e.runFrames(4);
  }
  // Five levels share a page, and adding 4 before the integer division rounds up: level 5 gives 9
  // / 5 = 1, level 6 gives 10 / 5 = 2 and level 40 gives 44 / 5 = 8.
  std::string LevelButtonPath(int level) {
    return "Canvas/Levels" + std::to_string((level + 4) / 5) + "/Buttons/Level" + std::to_string(level);
  }

  engine::Engine e{{.contentFolder = TRICKSHOT_SOURCE_DIR "/content"}};
  // Not owned: the engine holds the service, and SetUp fills in this pointer.
  engine::ScriptedAdService* ads = nullptr;
};

using Panels = std::vector<std::string>;

TEST_F(MenuScene, OpensOnTheFirstLevelPageWithTheOverlaysClosed) {
  EXPECT_EQ(Shown(), Panels{"Levels1"});
  EXPECT_FALSE(Active(e, "Canvas/Achievements"));
  EXPECT_FALSE(Active(e, "Canvas/RewardOffer"));
  EXPECT_EQ(e.time().targetFrameRate, 120);
  EXPECT_EQ(TextOf(e, "Canvas/Gold/Amount"), "= 0");
}

// Every button bound to a page change, clicked on its own page: a page button
// shows the page of its id, a back button the level page shown last. Then
// every page must be reachable from the first one and lead back to it.
TEST_F(MenuScene, EveryPageButtonShowsItsPageAndEveryPageIsReachable) {
  std::map<int, std::set<int>> links;
  int buttons = 0;
  for (engine::Object* o : e.allObjects()) {
    auto* b = o->component<engine::Button>();
    auto* page = o->component<LevelButtons>();
    if (!b || !page) continue;
    // A button may have several bindings, so the flags gather what its LevelButtons bindings do. A
    // button that has the component but neither of these two operations, such as one that opens
    // the reward offer, is passed over below.
    bool back = false, open = false;
    for (const auto& binding : b->onClick) {
      if (binding.className != "LevelButtons") continue;
      back |= binding.operation == "BackButton";
      open |= binding.operation == "Button";
    }
    if (!back && !open) continue;
    const std::string path = o->path();
    const int from = PanelOf(o);
    ASSERT_NE(from, 0) << path << " lies on no page";
    // Show(6) makes 6 the remembered level page. If `from` is itself a level page, the next call
    // replaces 6 with it; a shop page leaves it alone.
    Show(6);  // the level page that back buttons lead to from a shop page
    Show(from);
    Press(path);
    // A back button on shop page 2001 must therefore lead to 6, while one on level page 501 must
    // stay on 501. A page button leads to its own ScreenID.
    const int to = back ? (LevelPage(from) ? from : 6) : page->ScreenID;
    // Checked before kPanels.at(to), which would throw for an id without a page.
    ASSERT_TRUE(kPanels.count(to)) << path << " opens screen " << to << ", which has no page";
    EXPECT_EQ(Shown(), Panels{kPanels.at(to)}) << path;
    links[from].insert(to);
    ++buttons;
  }
  // Eighteen pages that can all reach one another need at least eighteen links, so a smaller count
  // means the loop missed buttons.
  EXPECT_GT(buttons, 17);
  // Walks the links from one page and collects what it meets. A page is queued only when insert()
  // reports it as new, which ends the walk even though the links form circles.
  auto reach = [&](int start) {
    std::set<int> seen{start};
    std::vector<int> todo{start};
    while (!todo.empty()) {
      int at = todo.back();
      todo.pop_back();
      for (int next : links[at])
        if (seen.insert(next).second) todo.push_back(next);
    }
    return seen;
  };
  // Each target was found in kPanels above, so equal sizes mean that no page is missing. Back
  // links from shops were recorded as leading to 6, so their way to page 1 runs through page 6.
  EXPECT_EQ(reach(1).size(), kPanels.size());
  for (const auto& [id, panel] : kPanels) EXPECT_TRUE(reach(id).count(1)) << panel << " has no way back";
}

// The button named Back on Guns2 leads to the Store, not to the level page. Only the Store's own
// Back uses the remembered page, which is still 4 after three shop pages.
TEST_F(MenuScene, BackFromTheShopReturnsToTheLevelPageItWasOpenedFrom) {
  Show(4);
  Press("Canvas/Levels4/Tabs/Store");
  Press("Canvas/Store/Guns");
  Press("Canvas/Guns/Next");
  Press("Canvas/Guns2/Back");
  EXPECT_EQ(Shown(), Panels{"Store"});
  Press("Canvas/Store/Back");
  EXPECT_EQ(Shown(), Panels{"Levels4"});
}

// The table of content/README.md ("Gem ids") and the fixed build indexes.
TEST_F(MenuScene, LevelButtonsCarryTheirBuildIndexesAndEachGemIdOnce) {
  std::map<int, std::string> carrier;  // gem id -> button
  // emplace() refuses a gem id that is already present, so a duplicate fails here and the message
  // names both buttons.
  auto carry = [&](int gem, const std::string& path) {
    EXPECT_TRUE(carrier.emplace(gem, path).second) << "gem " << gem << " on " << path << " and " << carrier[gem];
  };
  for (int n = 1; n <= 40; ++n) {
    const std::string path = LevelButtonPath(n);
    EXPECT_EQ(Get<LoadButton>(e, path).Level, n);
    EXPECT_EQ(Get<LoadLevel>(e, path).LevelID, n);
    // With a fresh record level 1 alone is open, as the others wait for a win on the level before.
    EXPECT_EQ(Interactable(e, path), n == 1) << path;
    if (Get<LoadButton>(e, path).HaveGem) carry(Get<LoadButton>(e, path).GemID, path);
  }
  for (int k = 1; k <= 8; ++k) {
    // Secret pages hold four buttons each, rounded up as before: k = 4 gives 7 / 4 = 1 and k = 5
    // gives 8 / 4 = 2. Their scenes follow the forty levels, at build indexes 41 to 48, and the
    // space levels take 49 to 51.
    const std::string path =
        "Canvas/Secret" + std::to_string((k + 3) / 4) + "/Buttons/SecretLevel" + std::to_string(k);
    EXPECT_EQ(Get<LoadSecret>(e, path).Level, k);
    EXPECT_EQ(Get<LoadLevel>(e, path).LevelID, 40 + k);
    EXPECT_FALSE(Interactable(e, path)) << path;
    carry(Get<LoadSecret>(e, path).GemID, path);
  }
  for (int k = 1; k <= 3; ++k) {
    const std::string path = "Canvas/Space1/Buttons/SpaceLevel" + std::to_string(k);
    EXPECT_EQ(Get<LoadSpace>(e, path).LevelID, 48 + k);
    EXPECT_GT(Get<LoadSpace>(e, path).WeirdReq + Get<LoadSpace>(e, path).PlatReq, 0) << path;
    carry(Get<LoadSpace>(e, path).GemID, path);
  }
  // Eighteen distinct ids with lowest 0 and highest 17 leave no gap. Secret and space buttons
  // account for eleven, so seven regular levels carry a gem.
  ASSERT_EQ(carrier.size(), 18u);
  EXPECT_EQ(carrier.begin()->first, 0);
  EXPECT_EQ(carrier.rbegin()->first, 17);
  EXPECT_EQ(carrier[9], "Canvas/Space1/Buttons/SpaceLevel1");
}

TEST_F(MenuScene, LocksLiftWhenTheLevelBeforeIsWonOrTheSecretLevelEntered) {
  const std::string level2 = LevelButtonPath(2), level3 = LevelButtonPath(3);
  const std::string secret1 = "Canvas/Secret1/Buttons/SecretLevel1";
  EXPECT_FALSE(Active(e, LevelButtonPath(1) + "/Lock"));
  EXPECT_TRUE(Active(e, level2 + "/Lock"));
  // A win on level 1 opens level 2 and nothing further, so level 3 must still show its lock.
  // Secret levels instead look at the flag with their own number, as UnlockedSecret[1] shows
  // below.
  Controller::BronzeStar[1] = true;
  e.runFrame();
  EXPECT_TRUE(Interactable(e, level2));
  EXPECT_FALSE(Active(e, level2 + "/Lock"));
  EXPECT_TRUE(Active(e, level3 + "/Lock"));

  Show(500);
  EXPECT_TRUE(Active(e, secret1 + "/Lock"));
  Controller::UnlockedSecret[1] = true;
  e.runFrame();
  EXPECT_TRUE(Interactable(e, secret1));
  EXPECT_FALSE(Active(e, secret1 + "/Lock"));
}

TEST_F(MenuScene, BuysTheRevolverWithEnoughGoldThenSelectsIt) {
  const std::string revolver = "Canvas/Guns/Items/Revolver", pistol = "Canvas/Guns/Items/Pistol";
  Show(3000);
  // Show() runs a single frame, and gun buttons refresh on physics steps, so a few more frames let
  // the cards settle before their sprites are read.
  e.runFrames(3);
  EXPECT_EQ(TextOf(e, revolver + "/Price/Cost"), " = 50");
  EXPECT_EQ(SpriteOf(e, revolver), "MenuCardLocked");
  EXPECT_EQ(SpriteOf(e, pistol), "MenuCardSelected");

  // One gold short of the price of 50: the press must change nothing and write no save file.
  Controller::GoldAmmount = 49;
  Press(revolver);
  EXPECT_FALSE(Controller::Guns[1]);
  EXPECT_EQ(Controller::GoldAmmount, 49);
  EXPECT_FALSE(SaveFileExists());

  Controller::GoldAmmount = 500;
  Press(revolver);
  EXPECT_TRUE(Controller::Guns[1]);
  EXPECT_EQ(Controller::GoldAmmount, 450);
  // Buying does not select. The two numberings also differ: the revolver is owned through Guns[1]
  // but is active as gun 3, while ActiveGun 1 is the pistol.
  EXPECT_EQ(Controller::ActiveGun, 1);
  EXPECT_EQ(SpriteOf(e, revolver), "MenuCardOwned");
  EXPECT_FALSE(Active(e, revolver + "/Price"));
  EXPECT_EQ(TextOf(e, "Canvas/Gold/Amount"), "= 450");
  auto saved = FileRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->Guns[1]);
  EXPECT_EQ(saved->GoldAmmount, 450);

  // On an owned gun the same button selects, without taking gold again.
  Press(revolver);
  EXPECT_EQ(Controller::ActiveGun, 3);
  EXPECT_EQ(Controller::GoldAmmount, 450);
  EXPECT_EQ(SpriteOf(e, revolver), "MenuCardSelected");
  EXPECT_EQ(SpriteOf(e, pistol), "MenuCardOwned");
}

// Every priced button of both shops, with exactly its price in gold and its
// weird things: it buys, leaves nothing, and the purchase reaches the file.
TEST_F(MenuScene, EveryShopItemSellsAtItsPriceAndSaves) {
  int items = 0;
  for (engine::Object* o : e.allObjects()) {
    ShopButton* shop = nullptr;
    // Looks through the components with dynamic_cast, so a button of a class derived from
    // ShopButton is found as well.
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<ShopButton*>(c.get())) shop = s;
    if (!shop || !ShopClassNamed(shop->className()).priced()) continue;
    const std::string path = o->path();
    Show(PanelOf(o));
    EXPECT_EQ(TextOf(e, path + "/Price/Cost"), " = " + std::to_string(shop->price)) << path;
    EXPECT_GT(shop->price, 0) << path;
    // Exactly the price, so the purchase must be allowed at the limit and must bring the gold to
    // 0. The weird things are a condition and not a payment: they have to be unchanged afterwards.
    Controller::GoldAmmount = shop->price;
    Controller::Weirds = shop->weirdPrice;
    Press(path);
    EXPECT_TRUE(shop->owned()) << path;
    EXPECT_EQ(Controller::GoldAmmount, 0) << path;
    EXPECT_EQ(Controller::Weirds, shop->weirdPrice) << path;
    auto saved = FileRecord();
    ASSERT_TRUE(saved) << path;
    // Whole lists are compared, so the file must also still hold what was bought in earlier
    // rounds.
    EXPECT_EQ(saved->Guns, Controller::Guns) << path;
    EXPECT_EQ(saved->Skins, Controller::Skins) << path;
    ++items;
  }
  EXPECT_EQ(items, 11 + 7);  // twelve guns but the pistol, eight skins but the default one
}

TEST_F(MenuScene, TheTrophiesTabOpensTheBoardOfEighteenGems) {
  // The two gems have different sprites, so the check below notices a board that mixes up gem
  // numbers. The Stars total is fed from Plats.
  Controller::Gems[9] = Controller::Gems[7] = true;
  Controller::Plats = 3;
  Controller::HorseShoes = 1;
  Press("Canvas/Levels1/Tabs/Trophies");
  ASSERT_TRUE(Active(e, "Canvas/Achievements"));
  EXPECT_EQ(TextOf(e, "Canvas/Achievements/Totals/Stars/Value"), "3 / 40");
  EXPECT_EQ(TextOf(e, "Canvas/Achievements/Totals/Weirds/Value"), "0 / 40");
  EXPECT_EQ(TextOf(e, "Canvas/Achievements/Totals/HorseShoes/Value"), "1 / 8");
  for (int g = 0; g < 18; ++g) {
    const std::string gem = "Canvas/Achievements/Gems/Gem" + std::to_string(g);
    ASSERT_TRUE(Active(e, gem)) << gem;
    EXPECT_EQ(OverrideOf(e, gem), g == 9 ? "IconGemNWhite" : g == 7 ? "IconGemOrange" : "") << gem;
  }
  Press("Canvas/Achievements/Close");
  EXPECT_FALSE(Active(e, "Canvas/Achievements"));
  EXPECT_EQ(Shown(), Panels{"Levels1"});
}

// A level button shows a collected gem with the sprite the board gives it.
TEST_F(MenuScene, LevelButtonsShowEachGemAsTheBoardDoes) {
  for (int g = 0; g < 18; ++g) Controller::Gems[g] = true;
  // The scene is loaded again after the flags are set, so the buttons start with their gems
  // already collected.
  ASSERT_TRUE(e.loadSceneNow(0));
  e.runFrame();
  Press("Canvas/Levels1/Tabs/Trophies");
  std::map<int, std::string> board;
  for (int g = 0; g < 18; ++g) board[g] = OverrideOf(e, "Canvas/Achievements/Gems/Gem" + std::to_string(g));
  int shown = 0;
  for (engine::Object* o : e.allObjects()) {
    // -1 stands for "carries no gem". A LoadButton's GemID counts only while HaveGem is set,
    // whereas secret and space buttons are taken to have one.
    int gem = -1;
    if (auto* b = o->component<LoadButton>(); b && b->HaveGem) gem = b->GemID;
    if (auto* s = o->component<LoadSecret>()) gem = s->GemID;
    if (auto* p = o->component<LoadSpace>()) gem = p->GemID;
    if (gem < 0) continue;
    EXPECT_EQ(OverrideOf(e, o->path() + "/Gem"), board[gem]) << o->path();
    ++shown;
  }
  EXPECT_EQ(shown, 18);
}

TEST_F(MenuScene, TheStoreOffersTheRewardedVideoForGold) {
  Show(1000);
  Press("Canvas/Store/FreeGold");
  ASSERT_TRUE(Active(e, "Canvas/RewardOffer"));
  // The advert is made ready before Watch is pressed, and the test then ends it by hand. The gold
  // is expected after it has finished and two frames have run.
  ads->makeReady(InitializeAd::Rewarded);
  Press("Canvas/RewardOffer/Watch");
  EXPECT_FALSE(Active(e, "Canvas/RewardOffer"));
  ASSERT_EQ(ads->showing(), std::optional<std::string>(InitializeAd::Rewarded));
  std::string why;
  ASSERT_TRUE(ads->finish(InitializeAd::Rewarded, engine::QueuedAdService::kFinished, why)) << why;
  e.runFrames(2);
  EXPECT_EQ(Controller::GoldAmmount, 300);
  EXPECT_EQ(TextOf(e, "Canvas/Gold/Amount"), "= 300");

  Press("Canvas/Store/FreeGold");
  Press("Canvas/RewardOffer/NoThanks");
  EXPECT_FALSE(Active(e, "Canvas/RewardOffer"));
  // Declining the second offer must not start an advert, so the count stays at the one watched
  // before.
  EXPECT_EQ(ads->shown().size(), 1u);
}

TEST_F(MenuScene, TheMuteButtonTogglesTheFlagAndItsLook) {
  EXPECT_EQ(SpriteOf(e, "Canvas/Mute"), "SoundOn");
  Press("Canvas/Mute");
  EXPECT_TRUE(Controller::Muted);
  EXPECT_EQ(SpriteOf(e, "Canvas/Mute"), "SoundOff");
  Press("Canvas/Mute");
  EXPECT_FALSE(Controller::Muted);
  EXPECT_EQ(SpriteOf(e, "Canvas/Mute"), "SoundOn");
}

}  // namespace
}  // namespace game::menutest

namespace game::menutest {
namespace {

// Adds nothing to MenuScene; it gives the settings test a suite name of its own with the same
// setup.
class MenuSettings : public MenuScene {};

TEST_F(MenuSettings, TheGearOpensThePanelWhoseSwitchesAreKeptApartFromTheRecord) {
  ASSERT_FALSE(Active(e, "Canvas/SettingsPanel"));
  Press("Canvas/Settings");
  ASSERT_TRUE(Active(e, "Canvas/SettingsPanel"));
  EXPECT_EQ(TextOf(e, "Canvas/SettingsPanel/ReducedMotion/Label"), "REDUCED MOTION: OFF");
  EXPECT_EQ(TextOf(e, "Canvas/SettingsPanel/AimLine/Label"), "AIM LINE: ON");

  Press("Canvas/SettingsPanel/ReducedMotion");
  Press("Canvas/SettingsPanel/AimLine");
  EXPECT_TRUE(engine::Settings::reducedMotion);
  EXPECT_FALSE(engine::Settings::aimLine);
  EXPECT_EQ(TextOf(e, "Canvas/SettingsPanel/ReducedMotion/Label"), "REDUCED MOTION: ON");
  EXPECT_EQ(TextOf(e, "Canvas/SettingsPanel/AimLine/Label"), "AIM LINE: OFF");
  // Both switches have been pressed by now, so a setting written into the player's record would
  // have created the file.
  EXPECT_FALSE(SaveFileExists()) << "a setting is no part of the progress record";

  Press("Canvas/SettingsPanel/Close");
  EXPECT_FALSE(Active(e, "Canvas/SettingsPanel"));
  engine::Settings::Load();  // as the next run starts
  EXPECT_TRUE(engine::Settings::reducedMotion);
  EXPECT_FALSE(engine::Settings::aimLine);
}

}  // namespace
}  // namespace game::menutest
