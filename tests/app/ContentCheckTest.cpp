// `--check`: every scene and template of a content folder is loaded and every
// error is reported; the exit code is non-zero when there is any.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "../platform/Probes.h"
#include "support/PlayBinary.h"
#include "app/ContentCheck.h"
#include "platform/ui/Fonts.h"

namespace probe {
namespace {

using engine::Json;

// The sound base that other tests spoil one file at a time. Level.json is second in the list, so
// it is scene 1 for the binary, and it places the Crate template, so breaking that template also
// breaks the level. The layer "Bullet" it uses is listed in physics.json.
void WriteSoundContent(const TempContent& c) {
  c.writeJson("scenes.json", Json{{"scenes", {"scenes/Menu.json", "scenes/Level.json"}}});
  c.writeJson("physics.json", Json{{"layers", {"Default", "Bullet"}}, {"ignore", Json::array()}});
  c.writeJson("scenes/Menu.json", Scene({{{"name", "Canvas"}, {"children", {{{"name", "Title"}}}}}}));
  c.writeJson("scenes/Level.json", Scene({{{"template", "Crate"}, {"name", "Crate 1"}, {"layer", "Bullet"}}}));
  c.writeJson("templates/Crate.json", Json{{"name", "Crate"}, {"children", {{{"name", "Lid"}}}}});
}

// The baseline for the tests below: an error they find comes from what they changed, not from the
// shared content.
TEST(ContentCheck, SoundContentHasNoErrors) {
  TempContent c;
  WriteSoundContent(c);
  EXPECT_EQ(app::CheckContent(c.folder()), std::vector<std::string>{});
}

// Spoils one scene and two templates and expects four errors, because the broken crate is met
// twice. The check has to carry on after the first broken file to find them.
TEST(ContentCheck, EveryBrokenFileIsReported) {
  TempContent c;
  WriteSoundContent(c);
  // The comma before the closing brace makes this bad JSON, and it stands on the third line, the
  // one the error must name.
  c.write("scenes/Menu.json", "{\n  \"objects\": [\n    {\"name\": \"Canvas\",}\n  ]\n}\n");
  c.writeJson("templates/Spark.json", Json{{"name", "Spark"}, {"components", {{{"type", "ProbeNeeds"}}}}});
  // The setting's name is misspelt on purpose, so that it is unknown to the component.
  c.writeJson("templates/Crate.json", Json{{"name", "Crate"}, {"components", {{{"type", "ProbeSettings"}, {"cuont", 1}}}}});
  auto errors = app::CheckContent(c.folder());
  // An ASSERT, because the lines below index four entries. The order is part of the test: the
  // scenes come first, then the templates.
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("scenes/Menu.json:3: bad JSON"), std::string::npos) << errors[0];
  // The level places the broken crate, and the crate is checked on its own too.
  EXPECT_EQ(errors[1], "templates/Crate.json: Crate 1: ProbeSettings.cuont: unknown setting");
  // The same mistake under two names: "Crate 1" is the name the level gives its copy, "Crate" the
  // template's own.
  EXPECT_EQ(errors[2], "templates/Crate.json: Crate: ProbeSettings.cuont: unknown setting");
  EXPECT_EQ(errors[3], "templates/Spark.json: Spark: ProbeNeeds.target: required setting is empty");
}

// The first folder lists a scene that does not exist; the second gets no file from the test at
// all. Each must give a single error rather than a string of consequences.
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

// Sprites and sounds are read by the parsers the window draws and plays them
// with, each error naming the file whose entry it is.
TEST(ContentCheck, EverySpriteAndSoundIsReadAsTheWindowReadsIt) {
  TempContent c;
  WriteSoundContent(c);
  c.writeJson("sprites.json", Json{{"Crate", {{"fill", "#zzzzzz"}}}, {"Lid", {{"shape", "circle"}}}});
  // Lid is sound in sprites.json and wrong here, so the error must name this file and not the
  // other one with an entry of that name. Gun is sound and must stay out of the list.
  c.writeJson("sprites/level.json", Json{{"Lid", {{"size", {-1, 1}}}}, {"Gun", {{"shape", "box"}}}});
  // Notes are counted from 0: the first has just a duration and is accepted, the second has the
  // negative frequency, hence notes[1] in the message.
  c.writeJson("sounds/music.json", Json{{"Tune", {{"notes", Json::array({{{"duration", 10}}, {{"freq", -5}}})}}},
                                        {"Click", {{"wave", "square"}}}});
  EXPECT_EQ(app::CheckContent(c.folder()),
            (std::vector<std::string>{
                "sprites.json: sprite Crate: \"fill\" must be a colour (\"#rgb\", \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])",
                "sprites/level.json: sprite Lid: \"size\" must not be negative",
                "sounds/music.json: sound Tune: notes[1]: \"freq\" must lie in 0..20000",
            }));
}

// An SVG sprite's file is read and drawn as the window would, headless.
TEST(ContentCheck, SvgFilesAreDrawnOnceToFindBrokenOnes) {
  TempContent c;
  WriteSoundContent(c);
  c.write("art/fine.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\"/></svg>");
  // Well-formed but without a shape, so just drawing it can show that nothing comes out. That must
  // be told apart from a file that cannot be read.
  c.write("art/blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"></svg>");
  // Gone names its file through a detail instead of the sprite's own "svg" key, so both ways to an
  // SVG file are covered.
  c.writeJson("sprites.json", Json{{"Fine", {{"svg", "art/fine.svg"}}},
                                   {"Blank", {{"svg", "art/blank.svg"}}},
                                   {"Gone", {{"shape", "none"}, {"details", {{{"kind", "svg"}, {"file", "art/gone.svg"}, {"size", {1, 1}}}}}}}});
  EXPECT_EQ(app::CheckContent(c.folder()),
            (std::vector<std::string>{
                "sprites.json: sprite Blank: art/blank.svg draws nothing (every pixel is transparent)",
                "sprites.json: sprite Gone: art/gone.svg cannot be read",
            }));
}

// Settings that index the progress record must address what it holds.
TEST(ContentCheck, IndexSettingsOutsideTheRecordAreRejected) {
  // One setting with one value; ok tells whether the check must accept it.
  struct Case {
    const char* type;
    const char* setting;
    int value;
    bool ok;
  };
  // The values sit on the edges: 99 is accepted and 100 is not, -1 is below the range, and
  // LoadButton takes 1 but not 0.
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
    // Looks just for the range error at the start of a message. Other errors the lone component
    // may raise are let pass, so an accepted value does not need an error-free scene.
    bool rejected = false;
    for (const auto& e : app::CheckContent(c.folder()))
      if (e.find(std::string("scenes/Level.json: Master: ") + k.type + "." + k.setting + ": " +
                 std::to_string(k.value) + " is outside") == 0)
        rejected = true;
    EXPECT_EQ(rejected, !k.ok);
  }
}

// Runs the real program on the content first sound and then spoilt, to test the exit code and
// which stream gets what: the summary on standard output, the errors on standard error.
TEST(ContentCheckBinary, ExitsNonZeroOnAnyErrorAndNamesEachOnce) {
  TempContent c;
  WriteSoundContent(c);
  PlayResult good = Play({"--check", "--content", c.folder()});
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_EQ(good.out, "content is sound\n");

  // A comma is missing between the two layer names on the second line, which the error must point
  // to.
  c.write("physics.json", "{\"layers\": [\"Default\", \"Bullet\"],\n \"ignore\": [[\"Bullet\" \"Default\"]]}");
  c.writeJson("scenes/Menu.json", Scene({{{"name", "Canvas"}, {"components", {{{"type", "Text"}, {"colour", "#fff"}}}}}}));
  PlayResult bad = Play({"--check", "--content", c.folder()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("error(s)"), std::string::npos) << bad.out;
  const std::string json = "physics.json:2: bad JSON";
  const std::string setting = "scenes/Menu.json: Canvas: Text.colour: unknown setting";
  EXPECT_NE(bad.err.find(json), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find(setting), std::string::npos) << bad.err;
  // The first and the last place the text is found are the same, so it appears once.
  EXPECT_EQ(bad.err.find(json), bad.err.rfind(json)) << "reported twice:\n" << bad.err;
}

// A level whose camera (size 8: 80 canvas units a world unit) looks at the
// origin, a panel at the top left and a round button at the bottom right.
// With `topBand` the camera opens on an overview of the whole level that
// keeps that many canvas units at its top clear.
void WriteCoveredLevel(const TempContent& c, std::optional<float> topBand = std::nullopt) {
  // In world units the panel covers x -3.75 to -1.25 and y 6.375 to 7.625. The round button has
  // its centre at (3, -6.75) and a radius of 1.25. The objects below are placed against these
  // numbers, so moving either image changes what several tests expect.
  c.writeJson("scenes.json", Json{{"scenes", {"scenes/Level.json"}}});
  c.writeJson("physics.json", Json{{"layers", {"Default"}}, {"ignore", Json::array()}});
  c.writeJson("sprites/s.json", Json{{"Box", {{"shape", "box"}, {"size", {1, 1}}, {"fill", "#ffffff"}}},
                                     {"Round", {{"shape", "circle"}, {"size", {1, 1}}, {"fill", "#ffffff"}}}});
  // The sprites are one world unit wide and high around their position, so an object at y 6.6
  // spans 6.1 to 7.1.
  auto sprite = [](const std::string& name, float x, float y, const char* shape = "Box") {
    return Json{{"name", name},
                {"position", {x, y}},
                {"components", {{{"type", "SpriteRenderer"}, {"sprite", shape}}}}};
  };
  Json camera = Json::array({{{"type", "Camera"}, {"size", 8}}});
  // Tests whether a band was given, not its size: a band of 0 still adds the overview.
  if (topBand) camera.push_back({{"type", "LevelOverview"}, {"TopBand", *topBand}});
  // Later tests edit the written scene by position: the kit must stay the first object, the camera
  // its first child, and the Camera component the first on it.
  Json kit = {
      {"name", "Level"},
      {"children",
       {{{"name", "Camera"}, {"position", {0, 0, -10}}, {"components", camera}},
        {{"name", "Aim"}, {"components", {{{"type", "RigidBody"}}}}},
        {{"name", "Rules"}, {"components", {{{"type", "MoveAim"}, {"Aim", "Level/Aim"}}}}},
        sprite("Ground", 0, -7.9f),  // the kit's own: never judged
        {{"name", "UI"},
         {"components", {{{"type", "Canvas"}}}},
         {"children",
          {{{"name", "Panel"}, {"position", {-200, 560}},
            {"components", {{{"type", "Image"}, {"sprite", "Box"}, {"size", {200, 100}}}}}},
           {{"name", "Fire"}, {"position", {240, -540}},
            {"components", {{{"type", "Image"}, {"sprite", "Round"}, {"size", {200, 200}}}, {{"type", "Button"}}}}},
           {{"name", "Hidden"}, {"active", false}, {"position", {0, 0}},
            {"components", {{{"type", "Image"}, {"sprite", "Box"}, {"size", {720, 1280}}}}}}}}}}}};
  // Only the child lies under the button, at 3 - 9.7 = -6.7 in height; the cage itself is in the
  // clear. The warning is still expected under the name Cage.
  Json cage = sprite("Cage", 3, 3);
  cage["children"] = Json::array({sprite("Bar", 0, -9.7f)});  // a child at (3, -6.7): under the fire button
  // The round Corner shows that shapes count and not just their boxes: its centre is about 2.23
  // from the button's, more than the two radii together, 0.5 + 1.25 = 1.75.
  c.writeJson("scenes/Level.json",
              Scene({kit,
                     sprite("Enemy", -2.5f, 6.6f),          // its top half under the panel
                     sprite("Crate", 0, 0),                  // in the clear (under the hidden panel only)
                     sprite("Above", -2.5f, 8.6f),          // past the top of the view
                     sprite("Corner", 1.3f, -5.3f, "Round"),  // its box meets the button's box, not the button
                     cage}));
}

// Warnings come back through the second argument, and the error list must stay empty. The exact
// comparison also proves that Crate, Above, Corner and the kit's Ground give none.
TEST(ContentCheck, ObjectsThatStartUnderTheInterfaceAreWarnedAboutNotErrors) {
  TempContent c;
  WriteCoveredLevel(c);
  std::vector<std::string> warnings;
  EXPECT_EQ(app::CheckContent(c.folder(), &warnings), std::vector<std::string>{});
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "scenes/Level.json: Enemy: starts under the interface (Level/UI/Panel)",
                          "scenes/Level.json: Cage: starts under the interface (Level/UI/Fire)",
                      }));
}

// The overview shows the whole level, up to past "Above" (8.6 high): without
// a band kept clear at its top, "Above" lies under the panel there.
TEST(ContentCheck, ObjectsUnderTheInterfaceDuringTheOverviewAreWarnedAbout) {
  // topBand is in canvas units, and warnings is the full list expected with it.
  struct Case {
    float topBand;
    std::vector<std::string> warnings;
  };
  // The view's top edge is at 8 * 80 = 640 canvas units. A band of 140 reaches down to 500, just
  // below the panel's lower edge at 510, so the overview keeps the level clear of the panel. The
  // two warnings for the opening view remain in both cases.
  const Case cases[] = {
      {0,
       {"scenes/Level.json: Enemy: starts under the interface (Level/UI/Panel)",
        "scenes/Level.json: Cage: starts under the interface (Level/UI/Fire)",
        "scenes/Level.json: Above: starts under the interface in the overview (Level/UI/Panel)"}},
      {140,
       {"scenes/Level.json: Enemy: starts under the interface (Level/UI/Panel)",
        "scenes/Level.json: Cage: starts under the interface (Level/UI/Fire)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.topBand);
    TempContent c;
    WriteCoveredLevel(c, k.topBand);
    std::vector<std::string> warnings;
    EXPECT_EQ(app::CheckContent(c.folder(), &warnings), std::vector<std::string>{});
    EXPECT_EQ(warnings, k.warnings);
  }
}

// What the interface covers: an image and a few canvas units around it, in
// every view the camera rests in with the interface showing. The fixture's
// panel ends at 510 canvas units high (6.375 world units), the fire button
// reaches up to -440 (-5.5). Each case adds to the level and names the
// warnings beyond the fixture's own two.
TEST(ContentCheck, ObjectsTouchingTheInterfaceWhereverTheCameraRestsAreWarnedAbout) {
  auto box = [](const std::string& name, float x, float y) {
    return Json{{"name", name}, {"position", {x, y}}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Box"}}}}};
  };
  // An add function must finish with kit before it pushes to objects: kit refers to an element of
  // that array, and growing the array may move it.
  struct Case {
    const char* what;
    std::function<void(Json& kit, Json& objects)> add;
    std::vector<std::string> more;
  };
  const Case cases[] = {
      {"a box 6 units below the panel seems to touch it; 20 below, it does not",
       [&](Json&, Json& objects) {
         // Its top edge is at 5.8 + 0.5 = 6.3 world units, or 504 canvas units, 6 below the
         // panel's 510. Clear's is at 6.125, or 490, which leaves a gap of 20.
         objects.push_back(box("Touching", -2.5f, 5.8f));
         objects.push_back(box("Clear", -2.5f, 5.625f));
       },
       {"scenes/Level.json: Touching: starts under the interface (Level/UI/Panel)"}},
      {"the ground keeps the drawn view 0.6 higher: the fire button comes up to a box and near the round one, the panel down over Above",
       [&](Json& kit, Json& objects) {
         for (Json& child : kit["children"])
           if (child["name"] == "Ground") child["position"] = {0, -6.9};
           else if (child["name"] == "Camera")
             child["components"].push_back({{"type", "CameraBounds"}, {"Ground", "Level/Ground"},
                                            {"LeftSide", "Level/Ground"}, {"RightSide", "Level/Ground"}});
         // Its lower edge is at -4.8, and the button's top rises with the view from -5.5 to -4.9.
         // The gap of 0.1 is 8 canvas units, near enough to be warned about.
         objects.push_back(box("Lifted", 3, -4.3f));
       },
       {"scenes/Level.json: Above: starts under the interface (Level/UI/Panel)",
        "scenes/Level.json: Corner: starts under the interface (Level/UI/Fire)",
        "scenes/Level.json: Lifted: starts under the interface (Level/UI/Fire)"}},
      {"held to the top edge, the panel makes a row down to 496: a box mostly in it reads as a piece of it; one "
       "mostly below it, or cut by the screen's top edge, does not",
       [&](Json& kit, Json& objects) {
         for (Json& child : kit["children"])
           if (child["name"] == "UI")
             for (Json& piece : child["children"])
               if (piece["name"] == "Panel") piece["components"].push_back({{"type", "Anchor"}, {"edge", {-1, 1}}});
         // The row's lower edge, 496, is 6.2 world units. InRow spans 6.5 to 7.5 and lies wholly
         // inside. Reaching spans 5.6 to 6.6, with just 0.4 of it in the row. Peeking spans 7.3 to
         // 8.3 and is cut by the view's top at 8.
         objects.push_back(box("InRow", 2.5f, 7));
         objects.push_back(box("Reaching", 1.5f, 6.1f));
         objects.push_back(box("Peeking", 3.5f, 7.8f));
       },
       {"scenes/Level.json: InRow: starts in the interface's top row (Level/UI/Panel)"}},
      {"after a hit that leaves it standing, the camera rests 4 higher, at the perch",
       [&](Json& kit, Json& objects) {
         kit["children"].push_back({{"name", "Perch"}, {"position", {0, 4}}});
         kit["children"].push_back(
             {{"name", "Target"},
              {"components", {{{"type", "CameraFollow"}, {"Camera", "Level/Camera"}, {"EnemyPosition", "Level/Perch"}}}}});
         // Two hit points let the enemy survive a hit, which is what brings the camera's rest at
         // the perch into play.
         objects.push_back({{"name", "Foe"},
                            {"components", {{{"type", "KillEnemy"}, {"Enemy", "Foe"}, {"Explosion", "Foe"}, {"StartHP", 2}}}}});
         // Spans -3 to -2, well above the button at the start. With the camera 4 higher the button
         // covers -4 to -1.5, and the shelf lies behind it.
         objects.push_back(box("Shelf", 3, -2.5f));
       },
       {"scenes/Level.json: Shelf: starts under the interface once the enemy is hit (Level/UI/Fire)"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempContent c;
    WriteCoveredLevel(c);
    // Reads the fixture's level back, changes it in memory and writes it over the old one, so each
    // case starts from the same level.
    Json scene = Json::parse(ReadAll(c.folder() + "/scenes/Level.json"));
    k.add(scene["objects"][0], scene["objects"]);
    c.writeJson("scenes/Level.json", scene);
    std::vector<std::string> warnings;
    EXPECT_EQ(app::CheckContent(c.folder(), &warnings), std::vector<std::string>{});
    std::vector<std::string> expected{"scenes/Level.json: Enemy: starts under the interface (Level/UI/Panel)",
                                      "scenes/Level.json: Cage: starts under the interface (Level/UI/Fire)"};
    expected.insert(expected.end(), k.more.begin(), k.more.end());
    // Both lists are sorted because this test is about which warnings appear, not in what order.
    std::sort(expected.begin(), expected.end());
    std::sort(warnings.begin(), warnings.end());
    EXPECT_EQ(warnings, expected);
  }
}

// Far away, very large, or seen through a camera of no size: named errors,
// and the interface check stays bounded for what is allowed (a large object
// close up under a narrow camera once took minutes of sampling).
TEST(ContentCheck, ObjectsBeyondTheLevelsReachAreErrorsAndTheInterfaceCheckStaysBounded) {
  // Builds the covered level with one more object and another camera size. It returns a pointer,
  // so the TempContent itself is neither copied nor moved on its way to the caller.
  auto level = [](const Json& extra, float cameraSize) {
    auto c = std::make_unique<TempContent>();
    WriteCoveredLevel(*c);
    Json scene = Json::parse(ReadAll(c->folder() + "/scenes/Level.json"));
    // The path leads to the Camera component by position, as laid out in WriteCoveredLevel.
    scene["objects"][0]["children"][0]["components"][0]["size"] = cameraSize;
    scene["objects"].push_back(extra);
    c->writeJson("scenes/Level.json", scene);
    return c;
  };
  const Json crate = {{"name", "Far"}, {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Box"}}}}};
  // Copies the plain crate and sets one key, so a case differs from a sound object in that value
  // alone.
  auto placed = [&](const char* key, const Json& value) {
    Json o = crate;
    o[key] = value;
    return o;
  };
  // Each case breaks one limit and must give exactly one error that names the object, the setting,
  // the value and the range.
  struct Case {
    Json extra;
    float cameraSize;
    std::string error;
  } cases[] = {
      {placed("position", {2.5, 1e6}), 8, "scenes/Level.json: Far: position: 1e+06 is beyond the level's reach, -10000 to 10000"},
      {placed("scale", 1000), 8, "scenes/Level.json: Far: scale: 1000 is outside -100 to 100"},
      {crate, -1, "scenes/Level.json: Level/Camera: Camera.size: -1 is outside 0.01 to 10000"},
  };
  for (const Case& k : cases) {
    auto c = level(k.extra, k.cameraSize);
    EXPECT_EQ(app::CheckContent(c->folder()), std::vector<std::string>{k.error});
  }
  // Both values are within their limits, yet together they are extreme: a box 100 units wide in a
  // view 2 * 0.05 = 0.1 high, a thousand times the view.
  auto close = level(placed("scale", 100), 0.05f);
  std::vector<std::string> warnings;
  EXPECT_EQ(app::CheckContent(close->folder(), &warnings), std::vector<std::string>{});
  // Searches for one warning instead of comparing the list, as other objects may be warned about
  // in so narrow a view.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "scenes/Level.json: Far: starts under the interface (Level/UI/Panel)"),
            warnings.end())
      << ::testing::PrintToString(warnings);
}

// Texts measured with the window's own fonts at a small phone's scale: a word
// wider than its box, or more lines than the box holds, is warned about; the
// display face, narrower than the sans, fits where the sans does not.
TEST(ContentCheck, TextsThatOutgrowTheirBoxesAreWarnedAbout) {
  TempContent c;
  WriteSoundContent(c);
  // The temporary content needs its own copy of the display font, or the "display" text could not
  // be measured with it.
  c.write(engine::kDisplayFontFile, ReadAll(std::string(TRICKSHOT_SOURCE_DIR) + "/content/" + engine::kDisplayFontFile));
  auto text = [](const char* name, const char* words, Json size, const char* font = "sans") {
    return Json{{"name", name},
                {"components", {{{"type", "Text"}, {"text", words}, {"fontSize", 40}, {"size", size}, {"font", font}}}}};
  };
  c.writeJson("scenes/Menu.json",
              Scene({{{"name", "Canvas"},
                      {"children",
                       {text("Long", "UNBREAKABLE", {120, 60}),              // one word, wider than its box
                        text("Tall", "METAL TNT", {150, 60}),                // two lines in a box of one
                        text("Roomy", "METAL TNT", {150, 120}),              // two lines in a box of two
                        text("Wide", "METAL TNT", {280, 60}),                // one line
                        text("Narrow", "METAL TNT", {210, 60}, "display"),  // the display face keeps to one line
                        text("NarrowSans", "METAL TNT", {210, 60}),          // where the sans takes two
                        text("Scaled", "UNBREAKABLE", {120, 60})}}}}));
  // The scale is added after writing, by position: index 6 is "Scaled", the last child. Adding a
  // text before it means changing this index.
  Json scene = Json::parse(ReadAll(c.folder() + "/scenes/Menu.json"));
  scene["objects"][0]["children"][6]["scale"] = 0.5;  // scaled text in a scaled box: as wide as "Long"
  c.writeJson("scenes/Menu.json", scene);
  std::vector<std::string> warnings;
  EXPECT_EQ(app::CheckContent(c.folder(), &warnings), std::vector<std::string>{});
  // Long, Tall, NarrowSans and Scaled are reported, in the order they stand in the scene. Roomy,
  // Wide and Narrow fit, each differing from a reported text in box or font.
  ASSERT_EQ(warnings.size(), 4u) << ::testing::PrintToString(warnings);
  // rfind from position 0 tests for a beginning. The measured sizes after the bracket are left
  // open, so the test does not depend on exact font widths.
  EXPECT_EQ(warnings[0].rfind("scenes/Menu.json: Canvas/Long: Text \"UNBREAKABLE\" is wider than its box (", 0), 0u)
      << warnings[0];
  EXPECT_EQ(warnings[1].rfind("scenes/Menu.json: Canvas/Tall: Text \"METAL TNT\" wraps to 2 lines, taller than its box (", 0),
            0u)
      << warnings[1];
  EXPECT_EQ(warnings[2].rfind("scenes/Menu.json: Canvas/NarrowSans: Text \"METAL TNT\" wraps to 2 lines", 0), 0u)
      << warnings[2];
  EXPECT_EQ(warnings[3].rfind("scenes/Menu.json: Canvas/Scaled: Text \"UNBREAKABLE\" is wider than its box (", 0), 0u)
      << warnings[3];
}

// Runs on the game's own content folder, so a change to a level, a text or a font there can make
// this test fail without a change in the code.
TEST(ContentCheck, TheGamesContentHasNothingUnderTheInterfaceAndNoTextOutgrowsItsBox) {
  std::vector<std::string> warnings;
  EXPECT_EQ(app::CheckContent(std::string(TRICKSHOT_SOURCE_DIR) + "/content", &warnings), std::vector<std::string>{});
  EXPECT_EQ(warnings, std::vector<std::string>{});
}

// The fixture's two warnings, Enemy and Cage, are counted on standard output and spelt out on
// standard error, while the content still passes as sound with exit code 0.
TEST(ContentCheckBinary, WarningsLeaveTheExitStatusAlone) {
  TempContent c;
  WriteCoveredLevel(c);
  PlayResult r = Play({"--check", "--content", c.folder()});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("content is sound"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 warning(s)"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("warning: scenes/Level.json: Enemy: starts under the interface"), std::string::npos) << r.err;
}

// N objects, each the only child of the one before.
std::string NestedChildren(int n) {
  // Gives n + 1 objects in a chain. Each step opens an object and an array, so the JSON nests
  // about twice as deep as the objects: 100 steps stay under the JSON limit of 1000 and meet the
  // limit of 64 objects, while 30000 steps meet the JSON limit first.
  std::string s;
  for (int i = 0; i < n; ++i) s += "{\"name\": \"N\", \"children\": [";
  s += "{\"name\": \"N\"}";
  for (int i = 0; i < n; ++i) s += "]}";
  return "{\"objects\": [" + s + "]}";
}

// Bad input is a named error with exit 1, never an uncaught exception, a
// crash or a hang: under --check, and where the game loads it (`atLoad`).
TEST(ContentCheckBinary, BadInputIsANamedErrorNeverACrashOrAHang) {
  // spoil turns the sound content into the bad one, and error is the message expected for it, up
  // to the end of its line.
  struct Case {
    const char* name;
    std::function<void(const TempContent&)> spoil;
    std::string error;
    bool atLoad;
  };
  // Builds a path of 64 names, the first plus 63 from the loop. It names the deepest object
  // allowed, whose children would be the 65th level.
  std::string deepPath = "N";
  for (int i = 1; i < 64; ++i) deepPath += "/N";
  const Case cases[] = {
      {"HugeNumber",
       [](const TempContent& t) {
         // 1e400 is valid JSON but more than a double can hold, about 1.8e308. It stands on the
         // third line, which the error must name.
         t.write("scenes/Level.json", "{\"objects\": [\n  {\"name\": \"Gold\", \"components\": [\n"
                                      "    {\"type\": \"WoodenCrateDestoy\", \"GoldAmmount\": 1e400}]}]}\n");
       },
       "scenes/Level.json:3: Gold: WoodenCrateDestoy.GoldAmmount: a number beyond the range of a double (1e400)", true},
      {"HugeNumberInATemplate",
       [](const TempContent& t) {
         t.write("templates/Crate.json", "{\"name\": \"Crate\", \"children\": [\n"
                                         "  {\"name\": \"Lid\", \"components\": [{\"type\": \"WoodenCrateDestoy\", \"GoldAmmount\": 1e400}]}]}");
       },
       "templates/Crate.json:2: Crate/Lid: WoodenCrateDestoy.GoldAmmount: a number beyond the range of a double (1e400)",
       true},
      {"FifoTemplate",
       [](const TempContent& t) {
         // Opening a pipe for reading waits until someone writes to it, so the loader would hang
         // unless it looks at the kind of file first. The ASSERT is allowed here because the
         // lambda returns nothing.
         ASSERT_EQ(::mkfifo((t.folder() + "/templates/Spark.json").c_str(), 0600), 0);
       },
       "templates/Spark.json: not a regular file", true},
      {"DeepTree", [](const TempContent& t) { t.write("scenes/Level.json", NestedChildren(100)); },
       "scenes/Level.json: " + deepPath + ": children: objects nest deeper than 64 levels", true},
      {"DeeperTree", [](const TempContent& t) { t.write("scenes/Level.json", NestedChildren(30000)); },
       "scenes/Level.json:1: arrays and objects nest deeper than 1000 levels", true},
      {"DeepJson",
       [](const TempContent& t) { t.write("templates/Spark.json", std::string(100000, '[') + std::string(100000, ']')); },
       "templates/Spark.json:1: arrays and objects nest deeper than 1000 levels", true},
      {"BadFill", [](const TempContent& t) { t.writeJson("sprites.json", Json{{"Crate", {{"fill", "#zzzzzz"}}}}); },
       "sprites.json: sprite Crate: \"fill\" must be a colour (\"#rgb\", \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", false},
      {"NegativeSize", [](const TempContent& t) { t.writeJson("sprites/level.json", Json{{"Crate", {{"size", {1, -1}}}}}); },
       "sprites/level.json: sprite Crate: \"size\" must not be negative", false},
      {"EndlessSound", [](const TempContent& t) { t.writeJson("sounds.json", Json{{"Hum", {{"duration", 1e9}}}}); },
       "sounds.json: sound Hum: \"duration\" must lie in 0..10", false},
      {"UnknownFont",
       [](const TempContent& t) {
         t.write("scenes/Level.json", "{\"objects\": [{\"name\": \"Title\", \"components\": "
                                      "[{\"type\": \"Text\", \"text\": \"GO\", \"font\": \"Fancy\"}]}]}");
       },
       "scenes/Level.json: Title: Text.font: \"Fancy\" is none of \"sans\", \"display\"", true},
      {"UnknownFontOfADetail",
       [](const TempContent& t) {
         t.writeJson("sprites.json", Json{{"Crate", {{"details", {{{"kind", "text"}, {"text", "TNT"}, {"font", "bold"}}}}}}});
       },
       "sprites.json: sprite Crate: details[0]: \"font\" must be \"sans\" or \"display\"", false},
  };
  for (const Case& c : cases) {
    // Fresh content for each case, so that one case's damage cannot show up in the next.
    TempContent t;
    WriteSoundContent(t);
    c.spoil(t);
    PlayResult check = Play({"--check", "--content", t.folder()});
    // Exactly 1 is wanted, not just a failure, so an exit with some other code is caught as well.
    EXPECT_EQ(check.code, 1) << c.name << "\n" << check.err;
    // The added line break makes the message end where expected. The printout is cut to 500
    // characters because the deep cases may produce very long text.
    EXPECT_NE(check.err.find(c.error + "\n"), std::string::npos) << c.name << "\n" << check.err.substr(0, 500);
    // The sprite and sound cases stop here; for them just the check is tested, not a headless
    // start.
    if (!c.atLoad) continue;
    // The script "-" is read from standard input, which holds the single line "dump". Scene 1 is
    // Level.json, the one that places the crate.
    PlayResult load = Play({"--headless", "--content", t.folder(), "--scene", "1", "--script", "-"}, "dump\n");
    EXPECT_EQ(load.code, 1) << c.name << "\n" << load.err;
    EXPECT_NE(load.err.find(c.error + "\n"), std::string::npos) << c.name << "\n" << load.err.substr(0, 500);
  }
}

}  // namespace
}  // namespace probe
