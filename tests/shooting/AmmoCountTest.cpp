// The shot counter: level start and the count picture.
#include <gtest/gtest.h>

#include "../level/LevelFixture.h"
#include "platform/ui/Image.h"
#include "shooting/AmmoCount.h"

using namespace game;
using leveltest::CountPicture;
using leveltest::LevelEngine;

namespace {
std::string Shown(LevelEngine& t) {
  return t.component<engine::Image>("Canvas/AmmoCountImage")->shownSprite().name;
}
}  // namespace

TEST(AmmoCount, LevelStartSetsTheShotsAndTheirPicture) {
  // The callback puts a stale 9 into the static count, and the level's own 5 has to replace it.
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/5), [] { AmmoCount::Ammo = 9; });
  EXPECT_EQ(AmmoCount::Ammo, 5);
  EXPECT_EQ(Shown(t), CountPicture(5));
  EXPECT_EQ(AmmoCount::AmmoCountDisplay.get(), t.find("Canvas/AmmoCountImage"));
  EXPECT_EQ(AmmoCount::BulletDisplay.get(), t.find("Canvas/BulletImage"));
}

TEST(AmmoCount, EveryCountHasItsOwnPictureAndOthersKeepTheLastOne) {
  LevelEngine t(leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/20));
  EXPECT_EQ(Shown(t), "") << "a start above 13 shows no count picture yet";
  // Counts down so that the picture for 0 is the last one shown. That is the picture the counts
  // outside 0 to 13 must leave in place below.
  for (int n = 13; n >= 0; --n) {
    AmmoCount::Ammo = n;
    AmmoCount::AmmoDisplay();
    EXPECT_EQ(Shown(t), CountPicture(n)) << n;
  }
  for (int outside : {-1, 14, 100}) {
    AmmoCount::Ammo = outside;
    AmmoCount::AmmoDisplay();
    EXPECT_EQ(Shown(t), CountPicture(0)) << outside;
  }
}

TEST(AmmoCount, PicturesAreThoseOfTheLatestLevel) {
  auto first = leveltest::Level(leveltest::RegularMaster(1), /*ammo=*/2);
  LevelEngine t(first);
  auto second = first;
  // Both levels start with 2 shots, and only the picture under Ammo21 differs. Seeing the new
  // sprite after the second load shows that the static pictures were set again, not kept from the
  // first level.
  for (auto& c : second["objects"][1]["components"])
    if (c["type"] == "AmmoCount") c["Ammo21"] = "FireBullets";
  t.load(second);
  EXPECT_EQ(Shown(t), "FireBullets");
}
