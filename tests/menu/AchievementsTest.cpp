// The achievements page: totals against fixed maxima and the gem board,
// whose binding of gems to icons does not follow the order of the fields.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "state/Controller.h"

namespace game::menutest {
namespace {

// Gem index -> icon object and sprite, as the board is laid out.
const std::pair<const char*, const char*> kBoard[18] = {
    {"RedGO", "Red"},       {"BlueGO", "Blue"},     {"GreenGO", "Green"},     {"BrownGO", "Brown"},
    {"PinkGO", "Pink"},     {"YellowGO", "Yellow"}, {"PurpleGO", "Purple"},   {"orangeGO", "orange"},
    {"WhiteGO", "White"},   {"NwhiteGO", "Nwhite"}, {"NredGO", "Nred"},       {"NblueGO", "Nblue"},
    {"NgreenGO", "Ngreen"}, {"NbrownGO", "Nbrown"}, {"NpinkGO", "Npink"},     {"NyellowGO", "Nyellow"},
    {"NpurpleGO", "Npurple"}, {"NorangeGO", "Norange"}};

// Builds a page with three total texts and one icon per board entry, all starting on the same
// "Uncollected" sprite. Tests set the record first and then call Open, because the page reads it
// when it starts.
class Achievements : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AddSprites(e, {"Uncollected"});
    Json page = {{"type", "Achievements"}, {"Star", "Star"}, {"Weird", "Weird"}, {"HorseShoes", "Shoes"}};
    Json objects = {{{"name", "Star"}, {"components", {{{"type", "Text"}}}}},
                    {{"name", "Weird"}, {"components", {{{"type", "Text"}}}}},
                    {{"name", "Shoes"}, {"components", {{{"type", "Text"}}}}}};
    for (const auto& [icon, sprite] : kBoard) {
      // Each collected sprite under its own name, so a mix-up shows.
      e.content().addSprite(sprite, Json{{"shape", "circle"}, {"radius", 1}});
      // The page has two settings per gem, named after the sprite and after the icon object, and
      // each one's value equals its own name. A wrong binding therefore shows up as a mismatched
      // pair in Coloured.
      page[sprite] = sprite;
      page[icon] = icon;
      objects.push_back({{"name", icon}, {"components", {{{"type", "Image"}, {"sprite", "Uncollected"}}}}});
    }
    // The page goes in last; the test that removes a setting finds it with back().
    objects.push_back({{"name", "Page"}, {"components", {page}}});
    scene_ = {{"objects", objects}};
  }
  void Open() {
    // A fatal failure only leaves the function it occurs in. That is why LoadScene is wrapped here
    // and callers wrap Open again.
    ASSERT_NO_FATAL_FAILURE(LoadScene(e, scene_.dump()));
    e.runFrame();
  }
  // Icons that show a collected sprite, as "icon=sprite".
  std::vector<std::string> Coloured() {
    // Entries come out in board order, and icons without an override are skipped, so an untouched
    // page gives an empty list.
    std::vector<std::string> out;
    for (const auto& [icon, sprite] : kBoard)
      if (!OverrideOf(e, icon).empty()) out.push_back(std::string(icon) + "=" + OverrideOf(e, icon));
    return out;
  }
  engine::Engine e;
  Json scene_;
};

using Icons = std::vector<std::string>;

TEST_F(Achievements, AFreshRecordShowsZeroTotalsAndLeavesEveryIconAsTheSceneSetIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(TextOf(e, "Star"), "0 / 40");
  EXPECT_EQ(TextOf(e, "Weird"), "0 / 40");
  EXPECT_EQ(TextOf(e, "Shoes"), "0 / 8");
  EXPECT_EQ(Coloured(), Icons{});
  for (const auto& [icon, sprite] : kBoard) EXPECT_EQ(SpriteOf(e, icon), "Uncollected");
  // The last line logged is "false" for this empty record and "true" in the next test, where gem
  // nine is held.
  EXPECT_EQ(engine::Log::Lines().back(), "false");
}

TEST_F(Achievements, GemNineColoursTheDarkWhiteIconAndGemSevenTheOrangeOne) {
  Controller::Gems[9] = true;
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Coloured(), Icons{"NwhiteGO=Nwhite"});
  EXPECT_EQ(engine::Log::Lines().back(), "true");

  // Gem nine is cleared first because the record outlives the reload; otherwise both icons would
  // be coloured.
  Controller::Gems[9] = false;
  Controller::Gems[7] = true;
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Coloured(), Icons{"orangeGO=orange"});
}

TEST_F(Achievements, EachGemColoursExactlyItsBoundIcon) {
  for (int gem = 0; gem < 18; ++gem) {
    // Resetting all 100 entries leaves exactly one gem set in each pass, so comparing the full
    // list also catches a second icon being coloured by mistake.
    Controller::Gems.assign(100, false);
    Controller::Gems[gem] = true;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Coloured(), Icons{std::string(kBoard[gem].first) + "=" + kBoard[gem].second}) << "gem " << gem;
  }
}

TEST_F(Achievements, CountsAboveTheMaximaAreShownUnclampedAndLaterGemsChangeNothing) {
  Controller::Plats = 41;
  Controller::Weirds = 40;
  Controller::HorseShoes = 9;
  // The board ends at gem 17. Indexes 18 to 99 are valid in the record but have no icon, so
  // setting them all must colour nothing.
  for (int gem = 18; gem < 100; ++gem) Controller::Gems[gem] = true;
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(TextOf(e, "Star"), "41 / 40");
  EXPECT_EQ(TextOf(e, "Weird"), "40 / 40");
  EXPECT_EQ(TextOf(e, "Shoes"), "9 / 8");
  EXPECT_EQ(Coloured(), Icons{});
}

TEST_F(Achievements, ThePageShowsTheRecordAsItWasWhenItStarted) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The record changes after the page has started, and three more frames must not bring the new
  // values onto it.
  Controller::Plats = 5;
  Controller::Gems[0] = true;
  e.runFrames(3);
  EXPECT_EQ(TextOf(e, "Star"), "0 / 40");
  EXPECT_EQ(Coloured(), Icons{});
}

TEST_F(Achievements, EveryIconMustBeSet) {
  // Dropping one icon setting must make loading report an error that names it, rather than leave a
  // gem without an icon.
  scene_["objects"].back()["components"][0].erase("NorangeGO");
  auto errors = LoadErrors(e, scene_.dump());
  EXPECT_TRUE(AnyContains(errors, "NorangeGO"));
}

}  // namespace
}  // namespace game::menutest
