// The gun and skin shops through clicks on real buttons, against the real
// save file: buying, selecting, the looks, and what the scene must set.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuFixture.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Drives the shop buttons end to end: ShopNode turns a table row into a scene object, Load puts it
// into the engine, a click runs the button's UnlockSkin, and the tests then read the shared
// Controller state, the sprite shown and the record on disk. Ownership, selection, gold and weird
// things are static in Controller and outlive a scene, so loops over several items call Fresh
// before each one. Gun and skin classes share the same test bodies, with the helpers of Shop
// choosing the side from the row. Sprites and price displays follow the state only when frames
// run, so a test settles between a click and a look.
constexpr int kOwnId = -1, kAlwaysOwned = -2;

// One row per shop class, as the shops are described.
struct Item {
  const char* cls;
  bool gun;
  int slot;  // ownership flag, kOwnId (the button's GunID) or kAlwaysOwned
  bool weird;
  const char* buttonSetting;
  int id;  // the selection id the button carries in these fixtures
};
// Tests pick rows by position (kGuns[1] is the revolver, kGuns[4] the M16), so inserting or
// reordering rows changes what they test. GunButton is the only row that names its button under
// "Button", and the only one whose ownership flag follows from its id.
const Item kGuns[] = {
    {"GunButton", true, kOwnId, true, "Button", 9},
    {"RevolverButton", true, 1, false, "GunButton", 3},  // owned through slot 1, selected as 3
    {"ShotGunButton", true, 2, false, "GunButton", 2},
    {"StarCannonButton", true, 3, false, "GunButton", 4},
    {"M16Button", true, 5, true, "GunButton", 5},
    {"SniperButton", true, 6, true, "GunButton", 6},
    {"BazookaButton", true, 7, true, "GunButton", 7},
    {"LaserRifleButton", true, 8, true, "GunButton", 8},
};
// Kept out of kGuns because it has no price and no ownership flag: AllPriced must not return it,
// and Slot would give -2 for it, which is no valid index.
const Item kPistol = {"PistolButton", true, kAlwaysOwned, false, "GunButton", 1};
// A skin's selection id is one above its ownership flag, as id 1 belongs to the default skin:
// Sushi has flag 5 and id 6. Mixing the two up would test the neighbouring skin.
const Item kSkins[] = {
    {"BlackKat", false, 1, false, "SkinButton", 2}, {"Johnny", false, 2, false, "SkinButton", 3},
    {"Ninja", false, 3, false, "SkinButton", 4},    {"Mine", false, 4, false, "SkinButton", 5},
    {"Sushi", false, 5, false, "SkinButton", 6},    {"Gon", false, 6, false, "SkinButton", 7},
    {"Rainbow", false, 7, false, "SkinButton", 8},
};
const Item kDefaultSkin = {"DefaultSkin", false, kAlwaysOwned, false, "SkinButton", 1};

// The tests also spell these defaults out, as in the label " = 250" or a purse of 249, so a
// changed price or requirement has to be changed there too.
struct Options {
  int price = 250;
  int weirdPrice = 3;
  bool controller = true;
  bool weirdLabels = true;  // set Weirds and WeirdPriceText
  std::vector<std::string> drop;  // settings left out
};

// A shop button named after its class, with its labels and price displays as children.
Json ShopNode(const Item& it, const Options& o = {}) {
  const std::string n = it.cls;
  const bool priced = it.slot != kAlwaysOwned;
  Json shop = {{"type", it.cls}, {it.gun ? "GunID" : "SkinID", it.id}, {"UnLocked", "UnLocked"},
               {"Selected", "Selected"}, {it.buttonSetting, n}};
  Json children = Json::array();
  if (priced) {
    shop[it.gun ? "GunPrice" : "SkinPrice"] = o.price;
    // Label settings are paths from the root, "Ninja/Cost" for example, and must match the child
    // names added below.
    shop["Cost"] = n + "/Cost";
    shop["Locked"] = "Locked";
    shop["GoldPriceText"] = n + "/GoldPrice";
    // Only children that get text written to them carry a Text component; the price displays are
    // merely switched on and off.
    children.push_back({{"name", "Cost"}, {"components", {{{"type", "Text"}}}}});
    children.push_back({{"name", "GoldPrice"}});
  }
  if (it.weird) {
    shop["WeirdPrice"] = o.weirdPrice;
    // Without the labels the children are still added, so a test can check that the button leaves
    // an unassigned text alone.
    if (o.weirdLabels) {
      shop["Weirds"] = n + "/Weirds";
      shop["WeirdPriceText"] = n + "/WeirdPrice";
    }
    children.push_back({{"name", "Weirds"}, {"components", {{{"type", "Text"}}}}});
    children.push_back({{"name", "WeirdPrice"}});
  }
  // Runs after all settings are in place, so any of them can be dropped; erasing a key that isn't
  // there does nothing.
  for (const auto& d : o.drop) shop.erase(d);
  // The order matters: tests that tamper with a setting reach the shop as component 2. The image
  // starts as Blank, so any other look must have been set by the shop itself.
  Json components = {{{"type", "Image"}, {"sprite", "Blank"}},
                     {{"type", "Button"}, {"onClick", {{{"target", n}, {"call", n + ".UnlockSkin"}}}}},
                     shop};
  if (o.controller) components.push_back({{"type", "Controller"}});
  return {{"name", n}, {"components", components}, {"children", children}};
}

class Shop : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AddSprites(e, {"Locked", "UnLocked", "Selected", "Blank"});
  }
  // A fatal failure in here only leaves this function, so callers wrap Load in
  // ASSERT_NO_FATAL_FAILURE as well to stop their own test.
  void Load(std::vector<Json> buttons) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, Json{{"objects", buttons}}.dump()));
    Settle();
  }
  // Enough frames for a physics step, so every look is refreshed.
  void Settle() { e.runFrames(2); }
  std::string Look(const Item& it) { return SpriteOf(e, it.cls); }
  // Returns the live static vector by reference, so tests can grant an item by writing to it.
  // Selection works the same way.
  static std::vector<bool>& Owned(const Item& it) { return it.gun ? Controller::Guns : Controller::Skins; }
  static int& Selection(const Item& it) { return it.gun ? Controller::ActiveGun : Controller::ActiveSkin; }
  // Index of the ownership flag, valid for priced items only: the revolver gives 1 although its id
  // is 3, GunButton gives its id 9.
  static int Slot(const Item& it) { return it.slot == kOwnId ? it.id : it.slot; }
  // Counting all flags on one side shows that a purchase set no other flag besides its own.
  static long OwnedCount(const Item& it) { return std::count(Owned(it).begin(), Owned(it).end(), true); }
  // Call this before setting gold or flags, since it puts the default record over them. The error
  // code overload keeps remove from throwing, and a save file that doesn't exist is no error.
  void Fresh() {
    Controller::Restore(PlayerData::Defaults());
    std::error_code ec;
    fs::remove(SaveFile(), ec);
  }
  engine::Engine e;
};

// Guns first, then skins. Every row here has a real ownership flag, so Slot can be used on each of
// them.
std::vector<Item> AllPriced() {
  std::vector<Item> all(std::begin(kGuns), std::end(kGuns));
  all.insert(all.end(), std::begin(kSkins), std::end(kSkins));
  return all;
}

TEST_F(Shop, BuyingAtExactlyThePriceOwnsSavesAndDoesNotSelect) {
  for (const Item& it : AllPriced()) {
    SCOPED_TRACE(it.cls);
    Fresh();
    // Exactly the price: 250 - 250 leaves 0, so a comparison that demanded more than the price
    // would fail here.
    Controller::GoldAmmount = 250;
    Controller::Weirds = it.weird ? 3 : 0;  // exactly the requirement where there is one
    ASSERT_NO_FATAL_FAILURE(Load({ShopNode(it)}));
    EXPECT_EQ(TextOf(e, std::string(it.cls) + "/Cost"), " = 250");
    if (it.weird) {
      EXPECT_EQ(TextOf(e, std::string(it.cls) + "/Weirds"), " = 3");
    }
    EXPECT_EQ(Look(it), "Locked");
    EXPECT_TRUE(Active(e, std::string(it.cls) + "/GoldPrice"));
    if (it.weird) {
      EXPECT_TRUE(Active(e, std::string(it.cls) + "/WeirdPrice"));
    }

    Click(e, it.cls);
    EXPECT_EQ(Controller::GoldAmmount, 0);
    EXPECT_TRUE(Owned(it)[Slot(it)]);
    EXPECT_EQ(OwnedCount(it), 1);
    EXPECT_EQ(Controller::Weirds, it.weird ? 3 : 0);  // a threshold, not spent
    // Still the default id 1: the first click only buys.
    EXPECT_EQ(Selection(it), 1);
    auto file = FileRecord();
    ASSERT_TRUE(file);
    // Checks the flag in the file, not just in memory, at the index Slot gives; for GunButton that
    // is 9.
    EXPECT_TRUE((it.gun ? file->Guns : file->Skins)[Slot(it)]);
    EXPECT_EQ(file->GoldAmmount, 0);

    Settle();
    EXPECT_EQ(Look(it), "UnLocked");
    EXPECT_FALSE(Active(e, std::string(it.cls) + "/GoldPrice"));
    if (it.weird) {
      EXPECT_FALSE(Active(e, std::string(it.cls) + "/WeirdPrice"));
    }

    // The second click selects; selecting is not saved.
    Click(e, it.cls);
    EXPECT_EQ(Selection(it), it.id);
    EXPECT_EQ(Controller::GoldAmmount, 0);
    EXPECT_EQ((it.gun ? FileRecord()->ActiveGun : FileRecord()->ActiveSkin), 1);
    Settle();
    EXPECT_EQ(Look(it), "Selected");
  }
}

TEST_F(Shop, ALockedClickWithTooLittleGoldOrTooFewWeirdThingsChangesNothingAndWritesNoFile) {
  struct Case {
    int gold, weirds;
    bool weirdOnly;  // only for classes with a requirement
  };
  // The first two cases fail on gold alone, 249 being one short of 250. The last two have enough
  // gold but too few weird things, 2 being one short of 3.
  for (const Case& c : {Case{249, 3, false}, Case{0, 3, false}, Case{250, 2, true}, Case{100000, 0, true}}) {
    for (const Item& it : AllPriced()) {
      // An item without a requirement would be bought with 250 gold whatever the weird count, so
      // the last two cases don't apply to it.
      if (c.weirdOnly && !it.weird) continue;
      SCOPED_TRACE(std::string(it.cls) + " gold " + std::to_string(c.gold) + " weirds " + std::to_string(c.weirds));
      Fresh();
      Controller::GoldAmmount = c.gold;
      Controller::Weirds = c.weirds;
      ASSERT_NO_FATAL_FAILURE(Load({ShopNode(it)}));
      Click(e, it.cls);
      Settle();
      EXPECT_EQ(Controller::GoldAmmount, c.gold);
      EXPECT_EQ(OwnedCount(it), 0);
      EXPECT_EQ(Selection(it), 1);
      EXPECT_EQ(Look(it), "Locked");
      // Fresh deleted the file, so one found here was written during this round.
      EXPECT_FALSE(SaveFileExists());
    }
  }
}

TEST_F(Shop, AnOwnedItemIsSelectedEvenWhenAffordableAgainAndCostsNothing) {
  for (const Item& it : AllPriced()) {
    SCOPED_TRACE(it.cls);
    Fresh();
    Owned(it)[Slot(it)] = true;
    // Enough for four purchases, with weird things to spare: if the click bought the item again,
    // the gold would drop to 750.
    Controller::GoldAmmount = 1000;
    Controller::Weirds = 50;
    ASSERT_NO_FATAL_FAILURE(Load({ShopNode(it)}));
    Click(e, it.cls);
    EXPECT_EQ(Selection(it), it.id);
    EXPECT_EQ(Controller::GoldAmmount, 1000);
    EXPECT_FALSE(SaveFileExists());
  }
}

TEST_F(Shop, APurchaseSavesTheWholeRecordWithWhatWasEarnedBefore) {
  Controller::BronzeStar[4] = true;
  Controller::Bronzes = 1;
  Controller::Gems[12] = true;
  Controller::Muted = true;
  Controller::GoldAmmount = 400;
  ASSERT_NO_FATAL_FAILURE(Load({ShopNode(kSkins[2])}));
  Click(e, "Ninja");
  auto file = FileRecord();
  ASSERT_TRUE(file);
  EXPECT_TRUE(*file == Controller::Snapshot());
  // The comparison with Snapshot would also hold if Snapshot itself left a field out, so some
  // earlier earnings are looked up in the file directly.
  EXPECT_TRUE(file->BronzeStar[4]);
  EXPECT_TRUE(file->Gems[12]);
  // 400 earned before, less the price of 250.
  EXPECT_EQ(file->GoldAmmount, 150);
}

TEST_F(Shop, WithoutAControllerBesideItAPurchaseStaysInMemory) {
  Controller::GoldAmmount = 250;
  Options o;
  o.controller = false;
  ASSERT_NO_FATAL_FAILURE(Load({ShopNode(kGuns[2], o)}));
  // The missing Controller is reported in the log but doesn't keep the scene from loading or the
  // purchase from counting in memory.
  EXPECT_TRUE(AnyContains(engine::Log::Lines(), "ShotGunButton has no Controller"));
  Click(e, "ShotGunButton");
  EXPECT_TRUE(Controller::Guns[2]);
  EXPECT_EQ(Controller::GoldAmmount, 0);
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(Shop, GunButtonWithoutWeirdLabelsStillNeedsItsWeirdThings) {
  Options o;
  o.weirdLabels = false;
  Controller::GoldAmmount = 250;
  Controller::Weirds = 2;
  ASSERT_NO_FATAL_FAILURE(Load({ShopNode(kGuns[0], o)}));
  EXPECT_EQ(TextOf(e, "GunButton/Weirds"), "");  // not its label
  // The gold suffices, but 2 weird things are below the 3 required, so this click must not buy
  // even though no label shows the requirement.
  Click(e, "GunButton");
  EXPECT_FALSE(Controller::Guns[9]);
  Controller::Weirds = 3;
  Click(e, "GunButton");
  // Flag 9 is the GunID from the fixture. The same button now sells, with only the weird count
  // changed between the clicks.
  EXPECT_TRUE(Controller::Guns[9]);
  EXPECT_EQ(Controller::GoldAmmount, 0);
  Settle();
  EXPECT_EQ(Look(kGuns[0]), "UnLocked");
}

TEST_F(Shop, SettingsEachClassNeedsAreCheckedWhenLoading) {
  struct Case {
    Item item;
    const char* dropped;
    bool loads;
  };
  // The weird labels are required by M16Button but optional for GunButton, so the same dropped
  // setting stands here with both outcomes.
  const Case cases[] = {{kGuns[4], "Weirds", false},       {kGuns[4], "WeirdPriceText", false},
                        {kGuns[0], "Weirds", true},        {kGuns[0], "WeirdPriceText", true},
                        {kGuns[1], "Cost", false},         {kGuns[1], "GoldPriceText", false},
                        {kGuns[0], "Button", false},       {kGuns[3], "GunButton", false},
                        {kSkins[0], "SkinButton", false},  {kSkins[0], "Cost", false},
                        {kPistol, "GunButton", false},     {kDefaultSkin, "SkinButton", false}};
  for (const Case& c : cases) {
    Options o;
    o.drop = {c.dropped};
    std::vector<std::string> errors;
    bool ok = e.loadSceneJson(Json{{"objects", {ShopNode(c.item, o)}}}, "fixture", &errors);
    EXPECT_EQ(ok, c.loads) << c.item.cls << " without " << c.dropped;
    if (!c.loads) {
      // The error has to name the missing setting; otherwise the load could have failed for
      // another reason.
      EXPECT_TRUE(AnyContains(errors, c.dropped)) << c.item.cls;
    }
  }
  // A setting of another class's list is unknown to it.
  Json revolver = ShopNode(kGuns[1]);
  revolver["components"][2]["WeirdPrice"] = 1;
  EXPECT_FALSE(e.loadSceneJson(Json{{"objects", {revolver}}}, "fixture"));
  Json gunButton = ShopNode(kGuns[0]);
  gunButton["components"][2]["GunID"] = 100;  // also its flag index
  EXPECT_FALSE(e.loadSceneJson(Json{{"objects", {gunButton}}}, "fixture"));
}

TEST_F(Shop, AlwaysOwnedItemsOnlySelectAndShowSelectedForTheCurrentId) {
  for (const Item& it : {kPistol, kDefaultSkin}) {
    SCOPED_TRACE(it.cls);
    Fresh();
    Controller::GoldAmmount = 100;
    ASSERT_NO_FATAL_FAILURE(Load({ShopNode(it)}));
    EXPECT_EQ(Look(it), "Selected");  // the defaults select id 1
    // Selects an id this button doesn't carry, which must turn its look to UnLocked, never Locked.
    Selection(it) = 5;
    // One frame is enough here, because the pistol and the skins refresh every frame rather than
    // on physics steps.
    e.runFrame();
    EXPECT_EQ(Look(it), "UnLocked");
    Click(e, it.cls);
    EXPECT_EQ(Selection(it), 1);
    EXPECT_EQ(Controller::GoldAmmount, 100);
    EXPECT_FALSE(SaveFileExists());
  }
}

TEST_F(Shop, AtStartTheDefaultSkinIsSelectedAndEveryPricedSkinLockedWithItsPrice) {
  std::vector<Json> nodes = {ShopNode(kDefaultSkin)};
  // All buttons share one scene here; their class names differ, so each path such as "Ninja/Cost"
  // finds its own child.
  for (const Item& it : kSkins) nodes.push_back(ShopNode(it));
  ASSERT_NO_FATAL_FAILURE(Load(nodes));
  EXPECT_EQ(Look(kDefaultSkin), "Selected");
  for (const Item& it : kSkins) {
    EXPECT_EQ(Look(it), "Locked") << it.cls;
    EXPECT_TRUE(Active(e, std::string(it.cls) + "/GoldPrice")) << it.cls;
    EXPECT_EQ(TextOf(e, std::string(it.cls) + "/Cost"), " = 250") << it.cls;
  }
}

TEST_F(Shop, ASelectionChangesTheLooksOfTheOtherButtonsInTheNextRefresh) {
  // Flag 5 is Sushi's, whose selection id is 6. The revolver below is owned through flag 1 but
  // selected as 3, so flag and id must not be swapped.
  Controller::Skins[5] = true;
  Controller::ActiveSkin = kSkins[4].id;  // Sushi
  Controller::Guns[1] = Controller::Guns[2] = true;
  Controller::ActiveGun = 3;  // the revolver
  ASSERT_NO_FATAL_FAILURE(Load({ShopNode(kDefaultSkin), ShopNode(kSkins[4]), ShopNode(kGuns[1]), ShopNode(kGuns[2])}));
  EXPECT_EQ(Look(kSkins[4]), "Selected");
  EXPECT_EQ(Look(kDefaultSkin), "UnLocked");
  EXPECT_EQ(Look(kGuns[1]), "Selected");

  Click(e, "DefaultSkin");
  Click(e, "ShotGunButton");
  Settle();
  EXPECT_EQ(Look(kDefaultSkin), "Selected");
  EXPECT_EQ(Look(kSkins[4]), "UnLocked");
  // Losing the selection doesn't lose the item: the revolver goes back to UnLocked, not Locked.
  EXPECT_EQ(Look(kGuns[1]), "UnLocked");
  EXPECT_EQ(Look(kGuns[2]), "Selected");
}

TEST_F(Shop, PricedGunsRefreshOnPhysicsStepsThePistolAndSkinsEveryFrame) {
  ASSERT_NO_FATAL_FAILURE(Load({ShopNode(kPistol), ShopNode(kGuns[1]), ShopNode(kSkins[0])}));
  e.time().timeScale = 0;  // no physics step runs
  Controller::Guns[1] = true;
  Controller::Skins[1] = true;
  // Takes the selection from the pistol, whose id is 1, and gives it to the revolver. Both looks
  // are now out of date, and only the pistol's can catch up while time stands still.
  Controller::ActiveGun = 3;
  e.runFrames(3);
  // Owned and selected by now, yet still showing the look from before, as its refresh waits for a
  // physics step.
  EXPECT_EQ(Look(kGuns[1]), "Locked");
  EXPECT_EQ(Look(kPistol), "UnLocked");
  EXPECT_EQ(Look(kSkins[0]), "UnLocked");
  e.time().timeScale = 1;
  Settle();
  EXPECT_EQ(Look(kGuns[1]), "Selected");
}

}  // namespace
}  // namespace game::menutest
