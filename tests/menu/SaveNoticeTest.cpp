// The menu's notice about a save file that could not be used: it shows in the
// menu only, names where the damaged file went, and a tap on it closes it.
#include <gtest/gtest.h>

#include <fstream>

#include "menu/SaveNotice.h"
#include "platform/Engine.h"
#include "state/PlayerData.h"
#include "state/SaveSystem.h"
#include "support/DataFolderTest.h"

namespace game {
namespace {

struct TextPainter : engine::CanvasPainter {
  std::string drawn;
  void fillRect(engine::Vec2, engine::Vec2, engine::Color) override {}
  void sprite(const engine::SpriteRef&, engine::Vec2, engine::Vec2, engine::Color) override {}
  void text(const std::string& t, engine::Vec2, engine::Vec2, float, engine::Color, const std::string&,
            engine::FontFace) override {
    drawn += t + "\n";
  }
};

using SaveNoticeTest = testsupport::DataFolderTest;

TEST_F(SaveNoticeTest, ShowsInTheMenuUntilTappedAndLetsOtherTapsThrough) {
  engine::Engine e({.contentFolder = TRICKSHOT_SOURCE_DIR "/content"});
  ASSERT_TRUE(e.loadSceneNow(SaveNotice::kMenuScene));
  SaveNotice notice(e);
  EXPECT_FALSE(notice.overlayShowing()) << "nothing to say";

  // A damaged file, read and then written over: it is moved aside first.
  std::ofstream(SaveFile(), std::ios::binary) << "not a record";
  ASSERT_FALSE(SaveSystem::LoadPlayer());
  ASSERT_TRUE(SaveSystem::Write(PlayerData::Defaults()));
  ASSERT_TRUE(notice.overlayShowing());
  TextPainter painter;
  notice.drawOverlay(painter);
  EXPECT_NE(painter.drawn.find("player.kys.damaged-1"), std::string::npos) << painter.drawn;

  ASSERT_TRUE(e.loadSceneNow(1));
  EXPECT_FALSE(notice.overlayShowing()) << "not over a level";
  ASSERT_TRUE(e.loadSceneNow(SaveNotice::kMenuScene));
  EXPECT_TRUE(notice.overlayShowing()) << "still there back in the menu";

  const engine::Vec2 elsewhere{0, 0};
  EXPECT_FALSE(notice.overlayPointer(elsewhere, true)) << "the menu gets it";
  EXPECT_FALSE(notice.overlayPointer(elsewhere, false));
  EXPECT_FALSE(notice.overlayKey("Escape", false));
  EXPECT_TRUE(notice.overlayShowing());
  // Pressed on it but let go elsewhere: no tap.
  EXPECT_TRUE(notice.overlayPointer(SaveNotice::kCentre, true));
  EXPECT_FALSE(notice.overlayPointer(elsewhere, false));
  EXPECT_TRUE(notice.overlayShowing());

  EXPECT_TRUE(notice.overlayPointer(SaveNotice::kCentre, true));
  EXPECT_TRUE(notice.overlayPointer(SaveNotice::kCentre, false));
  EXPECT_FALSE(notice.overlayShowing());
}

}  // namespace
}  // namespace game
