// `--check`: every scene and template of a content folder is loaded and every
// error is reported; the exit code is non-zero when there is any.
#include <gtest/gtest.h>

#include "../platform/Probes.h"
#include "PlayBinary.h"
#include "app/ContentCheck.h"

namespace probe {
namespace {

using engine::Json;

void WriteSoundContent(const TempContent& c) {
  c.writeJson("scenes.json", Json{{"scenes", {"scenes/Menu.json", "scenes/Level.json"}}});
  c.writeJson("physics.json", Json{{"layers", {"Default", "Bullet"}}, {"ignore", Json::array()}});
  c.writeJson("scenes/Menu.json", Scene({{{"name", "Canvas"}, {"children", {{{"name", "Title"}}}}}}));
  c.writeJson("scenes/Level.json", Scene({{{"template", "Crate"}, {"name", "Crate 1"}, {"layer", "Bullet"}}}));
  c.writeJson("templates/Crate.json", Json{{"name", "Crate"}, {"children", {{{"name", "Lid"}}}}});
}

TEST(ContentCheck, SoundContentHasNoErrors) {
  TempContent c;
  WriteSoundContent(c);
  EXPECT_EQ(app::CheckContent(c.folder()), std::vector<std::string>{});
}

TEST(ContentCheck, EveryBrokenFileIsReported) {
  TempContent c;
  WriteSoundContent(c);
  c.write("scenes/Menu.json", "{\n  \"objects\": [\n    {\"name\": \"Canvas\",}\n  ]\n}\n");
  c.writeJson("templates/Spark.json", Json{{"name", "Spark"}, {"components", {{{"type", "ProbeNeeds"}}}}});
  c.writeJson("templates/Crate.json", Json{{"name", "Crate"}, {"components", {{{"type", "ProbeSettings"}, {"cuont", 1}}}}});
  auto errors = app::CheckContent(c.folder());
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("scenes/Menu.json:3: bad JSON"), std::string::npos) << errors[0];
  // The level places the broken crate, and the crate is checked on its own too.
  EXPECT_EQ(errors[1], "templates/Crate.json: Crate 1: ProbeSettings.cuont: unknown setting");
  EXPECT_EQ(errors[2], "templates/Crate.json: Crate: ProbeSettings.cuont: unknown setting");
  EXPECT_EQ(errors[3], "templates/Spark.json: Spark: ProbeNeeds.target: required setting is empty");
}

TEST(ContentCheck, AMissingSceneFileOrAnEmptyListIsAnError) {
  TempContent c;
  c.writeJson("scenes.json", Json{{"scenes", {"scenes/Gone.json"}}});
  auto errors = app::CheckContent(c.folder());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scenes/Gone.json: cannot be opened"), std::string::npos);
  TempContent empty;
  errors = app::CheckContent(empty.folder());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no scenes listed"), std::string::npos);
}

// Settings that index the progress record must address what it holds.
TEST(ContentCheck, IndexSettingsOutsideTheRecordAreRejected) {
  struct Case {
    const char* type;
    const char* setting;
    int value;
    bool ok;
  };
  const Case cases[] = {
      {"LevelMaster2", "LevelNumber", 99, true},     {"LevelMaster2", "LevelNumber", 100, false},
      {"LevelMaster2", "GemID", -1, false},          {"SecretLevelMaster", "LevelNumber", 100, false},
      {"SpaceLevelMaster", "GemID2", 100, false},    {"LoadButton", "Level", 0, false},
      {"LoadButton", "Level", 1, true},              {"Gem", "GemID", 100, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.type) + "." + k.setting + " = " + std::to_string(k.value));
    TempContent c;
    WriteSoundContent(c);
    c.writeJson("scenes/Level.json",
                Scene({{{"name", "Master"}, {"components", {{{"type", k.type}, {k.setting, k.value}}}}}}));
    bool rejected = false;
    for (const auto& e : app::CheckContent(c.folder()))
      if (e.find(std::string("scenes/Level.json: Master: ") + k.type + "." + k.setting + ": " +
                 std::to_string(k.value) + " is outside") == 0)
        rejected = true;
    EXPECT_EQ(rejected, !k.ok);
  }
}

TEST(ContentCheckBinary, ExitsNonZeroOnAnyErrorAndNamesEachOnce) {
  TempContent c;
  WriteSoundContent(c);
  PlayResult good = Play({"--check", "--content", c.folder()});
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_EQ(good.out, "content is sound\n");

  c.write("physics.json", "{\"layers\": [\"Default\", \"Bullet\"],\n \"ignore\": [[\"Bullet\" \"Default\"]]}");
  c.writeJson("scenes/Menu.json", Scene({{{"name", "Canvas"}, {"components", {{{"type", "Text"}, {"colour", "#fff"}}}}}}));
  PlayResult bad = Play({"--check", "--content", c.folder()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("error(s)"), std::string::npos) << bad.out;
  const std::string json = "physics.json:2: bad JSON";
  const std::string setting = "scenes/Menu.json: Canvas: Text.colour: unknown setting";
  EXPECT_NE(bad.err.find(json), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find(setting), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find(json), bad.err.rfind(json)) << "reported twice:\n" << bad.err;
}

}  // namespace
}  // namespace probe
