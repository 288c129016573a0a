// What the shops say and show, through the runner on the game's own menu: a
// tap on a gun or skin the player cannot buy yet says why for a moment; a
// purchase pops its card, says what it cost and counts the gold down; every
// gun card tells in a line what its shots do.
#include <gtest/gtest.h>

#include <string>

#include "../support/RunnerLevelTest.h"
#include "menu/GoldUI.h"
#include "menu/ShopButton.h"
#include "menu/ShopNotice.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "state/Controller.h"

namespace {

constexpr const char* kToast = "Canvas/ShopNotice/Toast";

class ShopFeedback : public testsupport::RunnerLevelTest {
 protected:
  void SetUp() override {
    RunnerLevelTest::SetUp();
    run("load 0");
    run("frames 2");
  }
  void page(int screenId) {
    run("set MenuMater.ActiveScreen " + std::to_string(screenId));
    run("frames 2");
  }
  std::string text(const std::string& path) { return e.find(path)->component<engine::Text>()->text; }
  std::string notice() { return active(kToast) ? text(std::string(kToast) + "/Label") : ""; }
  int heard(const std::string& clip) {
    int n = 0;
    for (const engine::PlayedSound& s : e.audio().played()) n += s.clip == clip;
    return n;
  }
};

TEST_F(ShopFeedback, ATapThatCannotBuySaysWhyForAMoment) {
  struct Case {
    int page;
    const char* card;
    int gold, weirds;
    const char* says;
  };
  const Case cases[] = {
      {3000, "Canvas/Guns/Items/Revolver", 0, 0, "Need 50 gold"},
      {3000, "Canvas/Guns/Items/Revolver", 49, 0, "Need 50 gold"},
      {3001, "Canvas/Guns2/Items/M16", 500, 2, "Need 3 weird things"},
      {3001, "Canvas/Guns2/Items/M16", 10, 0, "Need 200 gold and 3 weird things"},
      {3002, "Canvas/Guns3/Items/RainbowGun", 0, 0, "Need 500 gold and 20 weird things"},
      {2000, "Canvas/Skins/Items/BlackKat", 59, 0, "Need 60 gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card + std::string(" ") + std::to_string(c.gold));
    page(c.page);
    run("set Controller.GoldAmmount " + std::to_string(c.gold));
    run("set Controller.Weirds " + std::to_string(c.weirds));
    e.audio().clearRecord();
    run("click " + std::string(c.card));
    run("frames 1");
    EXPECT_EQ(notice(), c.says);
    EXPECT_EQ(heard("ShopRefuse"), 1);
    EXPECT_EQ(game::Controller::GoldAmmount, c.gold) << "nothing bought";
    run("seconds 2");
    EXPECT_FALSE(active(kToast)) << "only for a moment";
  }
}

TEST_F(ShopFeedback, APurchaseShowsItselfAndCountsTheGoldDown) {
  page(3000);
  run("set Controller.GoldAmmount 120");
  run("frames 1");
  const std::string gold = "Canvas/Gold/Amount";
  EXPECT_EQ(text(gold), "= 120");
  e.audio().clearRecord();
  run("click Canvas/Guns/Items/Revolver");
  run("frames 1");
  EXPECT_EQ(game::Controller::GoldAmmount, 70);
  EXPECT_EQ(notice(), "Bought for 50 gold");
  EXPECT_EQ(heard("ShopBuy"), 1);
  run("seconds 0.2");
  EXPECT_GT(e.find("Canvas/Guns/Items/Revolver")->scale().x, 1.05f) << "the card pops";
  const int shown = std::stoi(text(gold).substr(2));
  EXPECT_LT(shown, 120);
  EXPECT_GT(shown, 70) << "counting down";
  run("seconds 1");
  EXPECT_EQ(text(gold), "= 70");
  EXPECT_EQ(e.find("Canvas/Guns/Items/Revolver")->scale().x, 1.0f);
  // A tap on the owned gun selects it and says nothing.
  run("seconds 1");
  run("click Canvas/Guns/Items/Revolver");
  run("frames 1");
  EXPECT_EQ(game::Controller::ActiveGun, 3);
  EXPECT_FALSE(active(kToast));
  // Gold that comes in shows at once.
  run("set Controller.GoldAmmount 400");
  run("frames 1");
  EXPECT_EQ(text(gold), "= 400");
}

TEST_F(ShopFeedback, EveryGunCardSaysWhatItsShotsDo) {
  int cards = 0;
  for (engine::Object* o : e.allObjects()) {
    auto* button = o->component<game::ShopButton>();
    if (!button || game::ShopClassNamed(button->className()).family != game::ShopClass::Gun) continue;
    ++cards;
    engine::Object* about = e.find(o->path() + "/About");
    ASSERT_NE(about, nullptr) << o->path();
    const std::string line = about->component<engine::Text>()->text;
    EXPECT_GE(line.size(), 10u) << o->path();
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << o->path();
  }
  EXPECT_EQ(cards, 12);
}

}  // namespace
