// The scene loader: objects and placement, settings of every kind, template
// instances with overrides, paths inside templates, and the errors it reports.
#include <gtest/gtest.h>

#include <cmath>

#include "Probes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

namespace probe {
namespace {

using engine::Engine;
using engine::Json;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Every test gets a fresh engine with the same small content registered in memory, loads a scene
// written as a JSON literal, and then looks at the result. A scene that must load goes through
// Load, one that must fail goes through Errors, which hands back the messages to compare. Hooks
// are checked through the Events journal, which is static and so outlives a single test: SetUp
// empties it first. Templates a test adds go into its own engine and cannot reach another test.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Events::Clear();
    // The place in this list is the layer's number: a test below expects "Bullet" to give 1, and
    // an object that names no layer to give 0.
    e.content().setLayers({"Default", "Bullet", "UI"});
    e.content().addSprite("Crate", {{"shape", "box"}});
    e.content().addSound("Bang", {{"wave", "noise"}});
    // Box sets count to 1 because the field itself starts at 0; a test that reads 1 knows the
    // value came from the template.
    e.content().addTemplate("Box", {{"name", "Box"}, {"components", {{{"type", "ProbeSettings"}, {"count", 1}}}}});
    // A gun: its settings point into itself, "." being the gun's own root.
    e.content().addTemplate(
        "Gun", {{"name", "Gun"},
                {"components", {{{"type", "ProbeSettings"}, {"target", "."}, {"hooks", "Muzzle/FirePoint"}, {"count", 2}}}},
                {"children",
                 {{{"name", "Muzzle"},
                   {"position", {1, 0}},
                   {"components", {{{"type", "ProbeSettings"}, {"target", "Muzzle/FirePoint"}, {"text", "muzzle"}}}},
                   {"children", {{{"name", "FirePoint"}, {"components", {{{"type", "ProbeHooks"}}}}}}}}}}});
    // A template that places another template and overrides it.
    e.content().addTemplate("Turret", {{"name", "Turret"},
                                       {"children",
                                        {{{"template", "Gun"},
                                          {"name", "Barrel"},
                                          {"position", {0, 2}},
                                          {"set", {{"ProbeSettings.count", 5}, {"Muzzle:ProbeSettings.text", "inner"}}}}}}});
  }

  // Loads a scene that must fail; returns its errors.
  Strings Errors(const Json& objects) {
    // Handed to the loader as an out parameter, so one call can bring back several messages.
    std::vector<std::string> errors;
    // EXPECT and not ASSERT: the fatal macros of GoogleTest need a function that returns void, and
    // this one must still return its list. "fixture.json" is just a label here, no such file is
    // read; the loader puts it in front of its messages, and the tests compare against it.
    EXPECT_FALSE(e.loadSceneJson(Scene(objects), "fixture.json", &errors));
    return errors;
  }

  // A member, so GoogleTest builds a new one for each test: no scene or template is left over from
  // the test before.
  Engine e;
};

// Covers both spellings of scale (one number for both axes, or a pair), positions of two and three
// numbers, and the defaults of a bare object. The "note" key on Plain must pass without an error,
// whereas other unknown keys are refused, as the error table shows with "positon".
TEST_F(SceneLoaderTest, BuildsObjectsWithTheirPlacementAndHierarchy) {
  ASSERT_TRUE(Load(e, Scene({{{"name", "Level"},
                              {"position", {10, 0, 1}},
                              {"rotation", 90},
                              {"scale", 2},
                              {"children",
                               {{{"name", "Crate"}, {"tag", "LooseCollider"}, {"layer", "Bullet"}, {"position", {1, 0}}},
                                {{"name", "Hidden"}, {"active", false}, {"scale", {1, 3}}}}}},
                             {{"name", "Plain"}, {"note", "a designer's remark"}}})));
  // Paths start with the name of a root object and go down by child names, separated by slashes.
  Object* crate = e.find("Level/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->tag(), "LooseCollider");
  EXPECT_EQ(crate->layer(), 1);
  EXPECT_EQ(crate->localPosition(), Vec3(1, 0, 0));
  EXPECT_NEAR(crate->position().x, 10, 1e-5);  // (1, 0) turned 90 degrees and doubled
  // Worked through: (1, 0) doubled is (2, 0), turned by 90 degrees it is (0, 2), and Level's (10,
  // 0) makes it (10, 2). The comparison allows a small error because sine and cosine in floats do
  // not give exact zeros and ones.
  EXPECT_NEAR(crate->position().y, 2, 1e-5);
  EXPECT_NEAR(crate->position().z, 1, 1e-5);
  // Crate sets no rotation, so its world rotation is all Level's.
  EXPECT_FLOAT_EQ(crate->rotation(), 90);
  Object* hidden = e.find("Level/Hidden");
  // Level/Hidden is switched off, yet find must still reach it.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->localScale(), Vec2(1, 3));
  // Scales multiply axis by axis down the tree: Level's 2 times (1, 3) gives (2, 6), while
  // localScale above keeps what the file says.
  EXPECT_EQ(hidden->scale(), Vec2(2, 6));
  Object* plain = e.find("Plain");
  EXPECT_EQ(plain->tag(), "Untagged");
  EXPECT_EQ(plain->layer(), 0);
  EXPECT_TRUE(plain->active());
  // Only top-level objects are roots, so the two children of Level do not count.
  EXPECT_EQ(e.roots().size(), 2u);
}

// Crate points at Level/Other, which stands after it in the list. A path may therefore lead
// forward, and can only be resolved once the later objects and their components exist.
TEST_F(SceneLoaderTest, FillsSettingsOfEveryKind) {
  ASSERT_TRUE(Load(e, Scene({{{"name", "Level"},
                              {"children",
                               {{{"name", "Crate"},
                                 {"components",
                                  {{{"type", "ProbeSettings"},
                                    {"count", -3},
                                    {"speed", 2.5},
                                    {"flag", true},
                                    {"text", "TNT"},
                                    {"size", {1, 2}},
                                    {"place", {1, 2}},
                                    {"target", "Level/Other"},
                                    {"hooks", "Level/Other"},
                                    {"spawnable", "Box"},
                                    {"sprite", "Crate"},
                                    {"sound", "Bang"},
                                    {"list", {4, 5, 6}},
                                    {"extra", {{"any", {1, "thing"}}}},
                                    {"level", 99}}}}},
                                {{"name", "Other"}, {"components", {{{"type", "ProbeHooks"}}}}},
                                {{"name", "Blank"},
                                 {"components", {{{"type", "ProbeSettings"}, {"target", nullptr}, {"hooks", ""}, {"speed", 3}}}}}}}}})));
  auto* s = e.find("Level/Crate")->component<ProbeSettings>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, -3);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->text, "TNT");
  EXPECT_EQ(s->size, Vec2(1, 2));
  // A Vec3 setting accepts two numbers and leaves z at 0, just as positions do.
  EXPECT_EQ(s->place, Vec3(1, 2, 0));
  EXPECT_EQ(s->target.get(), e.find("Level/Other"));
  EXPECT_EQ(s->hooks.get(), e.find("Level/Other")->component<ProbeHooks>());
  EXPECT_EQ(s->spawnable.name, "Box");
  EXPECT_TRUE(s->spawnable);
  EXPECT_EQ(s->sprite.name, "Crate");
  EXPECT_EQ(s->sound.name, "Bang");
  EXPECT_EQ(s->list, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(s->extra, (Json{{"any", {1, "thing"}}}));
  // 99 is the upper end of the range declared in ProbeSettings::Describe and still allowed; the
  // error table tries 100 and -1, the first values outside.
  EXPECT_EQ(s->level, 99);
  auto* blank = e.find("Level/Blank")->component<ProbeSettings>();
  // Both null and the empty text leave a reference unset without an error, because neither setting
  // is marked required. ProbeNeeds, whose target is required, refuses the same empty text in the
  // error table.
  EXPECT_FALSE(blank->target);
  EXPECT_FALSE(blank->hooks);
  EXPECT_FLOAT_EQ(blank->speed, 3.0f);  // a whole number is a fine float
}

// Two instances under names other than "Gun" show that the template's paths depend neither on the
// instance's name nor on the scene around it. Each gun has to find its own FirePoint, not that of
// its neighbour.
TEST_F(SceneLoaderTest, PathsInsideATemplateStartAtItsOwnRoot) {
  ASSERT_TRUE(Load(e, Scene({{{"template", "Gun"}, {"name", "Left"}, {"position", {-5, 0}}},
                             {{"template", "Gun"}, {"name", "Right"}, {"position", {5, 0}}},
                             // A scene object of the same name as a template child is not picked up.
                             {{"name", "Muzzle"}, {"children", {{{"name", "FirePoint"}}}}}})));
  for (const char* gun : {"Left", "Right"}) {
    // Adds the gun's name to any failure inside the loop, which would otherwise not tell the two
    // rounds apart.
    SCOPED_TRACE(gun);
    Object* root = e.find(gun);
    ASSERT_NE(root, nullptr);
    auto* s = root->component<ProbeSettings>();
    EXPECT_EQ(s->target.get(), root);
    EXPECT_EQ(s->hooks.get(), e.find(std::string(gun) + "/Muzzle/FirePoint")->component<ProbeHooks>());
    EXPECT_EQ(e.find(std::string(gun) + "/Muzzle")->component<ProbeSettings>()->target.get(),
              e.find(std::string(gun) + "/Muzzle/FirePoint"));
  }
  // The instance stands at 5 and the template puts Muzzle 1 to the right of its root: 5 + 1 = 6.
  EXPECT_NEAR(e.find("Right/Muzzle")->position().x, 6, 1e-5);
}

// A Gun from the scene file already stands in the scene when the second is spawned, so a path
// looked up across the whole scene could end at the wrong gun.
TEST_F(SceneLoaderTest, ASpawnedTemplatePointsIntoItselfToo) {
  ASSERT_TRUE(Load(e, Scene({{{"template", "Gun"}}})));
  engine::ObjectRef spawned = e.spawn(e.content().findTemplate("Gun"), {0, 10}, 0);
  ASSERT_TRUE(spawned);
  auto* s = spawned.component<ProbeSettings>();
  EXPECT_EQ(s->target, spawned);
  // Climbs from the component's object, FirePoint, over Muzzle to the root, and so checks the
  // spawned gun without looking anything up by name.
  EXPECT_EQ(s->hooks.object().get()->parent()->parent(), spawned.get());
  // The gun loaded with the scene has a FirePoint of its own, and the spawned one must not share
  // it.
  EXPECT_NE(s->hooks.get(), e.find("Gun/Muzzle/FirePoint")->component<ProbeHooks>());
}

// An override key reads "child path:Class.setting"; without the part before the colon it means the
// instance's root. Settings are overridden one at a time, so those the scene does not mention keep
// the template's values. A path given in an override starts from the scene's roots, while paths
// written in the template still start at the gun.
TEST_F(SceneLoaderTest, TemplateInstancesTakeTheirOwnPlacementAndSetOverrides) {
  ASSERT_TRUE(Load(e, Scene({{{"name", "Canvas"}, {"children", {{{"name", "Fire"}}}}},
                             {{"template", "Gun"},
                              {"name", "Shotgun"},
                              {"tag", "Weapon"},
                              {"position", {3, 4}},
                              {"rotation", 180},
                              {"set",
                               {{"ProbeSettings.count", 8},
                                {"ProbeSettings.target", "Canvas/Fire"},  // from the scene, the file that says it
                                {"Muzzle:ProbeSettings.text", "wide"},
                                {"Muzzle/FirePoint:ProbeHooks.label", "Point"}}}},
                             {{"template", "Gun"}},
                             {{"template", "Box"}, {"active", false}}})));
  Object* shotgun = e.find("Shotgun");
  ASSERT_NE(shotgun, nullptr);
  EXPECT_EQ(shotgun->tag(), "Weapon");
  EXPECT_EQ(shotgun->position(), Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(shotgun->rotation(), 180);
  auto* s = shotgun->component<ProbeSettings>();
  EXPECT_EQ(s->count, 8);
  // countAtCreated starts at -1 and created copies count into it. A 2 here would mean that created
  // ran on the template's value, and a -1 that it did not run at all.
  EXPECT_EQ(s->countAtCreated, 8);  // overrides are in place before created
  EXPECT_EQ(s->target.get(), e.find("Canvas/Fire"));
  EXPECT_EQ(s->hooks.get(), e.find("Shotgun/Muzzle/FirePoint")->component<ProbeHooks>());  // not overridden
  EXPECT_EQ(e.find("Shotgun/Muzzle")->component<ProbeSettings>()->text, "wide");
  EXPECT_EQ(e.find("Shotgun/Muzzle/FirePoint")->component<ProbeHooks>()->label, "Point");

  // The other instance keeps the template's values and name.
  Object* plain = e.find("Gun");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->component<ProbeSettings>()->count, 2);
  EXPECT_EQ(plain->component<ProbeSettings>()->target.get(), plain);
  EXPECT_EQ(e.find("Gun/Muzzle")->component<ProbeSettings>()->text, "muzzle");
  // Neither the template nor this instance gives a position, so the object stands at the origin.
  EXPECT_EQ(plain->position(), Vec3());
  // "active" on an instance applies to its root object, although the template says nothing about
  // it.
  EXPECT_FALSE(e.find("Box")->activeSelf());
  EXPECT_EQ(e.find("Box")->component<ProbeSettings>()->count, 1);
}

// What an instance lists under "components" and "children" is added to what the template brings
// and does not replace it: the ProbeSettings from Box must still be there with its count of 1. The
// added parts belong to the scene file, so Lid's path "Crate" starts from the scene's roots and
// finds its own parent.
TEST_F(SceneLoaderTest, AnInstanceMayAddChildrenAndComponents) {
  ASSERT_TRUE(Load(e, Scene({{{"template", "Box"},
                              {"name", "Crate"},
                              {"components", {{{"type", "ProbeHooks"}, {"label", "extra"}}}},
                              {"children",
                               {{{"name", "Lid"},
                                 {"components", {{{"type", "ProbeSettings"}, {"target", "Crate"}, {"text", "lid"}}}}}}}}})));
  Object* crate = e.find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->component<ProbeSettings>()->count, 1);
  ASSERT_NE(crate->component<ProbeHooks>(), nullptr);
  EXPECT_EQ(crate->component<ProbeHooks>()->label, "extra");
  auto* lid = e.find("Crate/Lid")->component<ProbeSettings>();
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->text, "lid");
  EXPECT_EQ(lid->target.get(), crate);  // the scene's own scope
}

// The count passes through three files: Gun says 2, Turret's override makes it 5, and the scene's
// override for T2 makes it 9. T1 has no override of its own and stays at 5.
TEST_F(SceneLoaderTest, ATemplateInsideATemplateTakesOverridesFromBothLevels) {
  ASSERT_TRUE(Load(e, Scene({{{"template", "Turret"}, {"name", "T1"}},
                             {{"template", "Turret"}, {"name", "T2"}, {"set", {{"Barrel:ProbeSettings.count", 9}}}}})));
  for (const auto& [turret, count] : std::vector<std::pair<std::string, int>>{{"T1", 5}, {"T2", 9}}) {
    SCOPED_TRACE(turret);
    Object* barrel = e.find(turret + "/Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->component<ProbeSettings>()->count, count);  // the outer file says last
    // The "." was written in Gun, so it means Gun's root, here called Barrel, and not the turret
    // around it.
    EXPECT_EQ(barrel->component<ProbeSettings>()->target.get(), barrel);
    // T2 overrides the count alone; Turret's override of the text must survive beside it, so the
    // sets of both levels are merged and the outer one does not replace the inner.
    EXPECT_EQ(e.find(turret + "/Barrel/Muzzle")->component<ProbeSettings>()->text, "inner");
    EXPECT_EQ(barrel->localPosition(), Vec3(0, 2, 0));
  }
}

// Gun's ProbeSettings components record nothing, which leaves A and FirePoint as the two that
// report, in the order of the scene. No frame has run yet, so "start" must not appear either.
TEST_F(SceneLoaderTest, CreatedRunsOnceForEveryComponentOfALoadedScene) {
  ASSERT_TRUE(Load(e, Scene({{{"name", "A"}, {"components", {{{"type", "ProbeHooks"}}}}},
                             {{"template", "Gun"}}})));
  EXPECT_EQ(Events::List(), (Strings{"A:created", "FirePoint:created"}));
}

// ---------------------------------------------------------------- errors

struct ErrorCase {
  // Shown through SCOPED_TRACE when the case fails.
  const char* what;
  Json node;                   // placed as the only child of "Level"
  std::vector<std::string> says;  // every error must hold each of these (beside the file name)
};

// The fixed name "Crate", under the "Level" parent the test adds, is why so many cases look for
// "Level/Crate" in the message.
Json In(Json components) { return {{"name", "Crate"}, {"components", std::move(components)}}; }
// Builds one ProbeSettings component with the given fields beside its type, so that each case
// shows just the faulty setting.
Json Settings(Json fields) {
  Json c = {{"type", "ProbeSettings"}};
  c.update(fields);
  return c;
}

// One fault per row: what is wrong, the node that has it, and fragments the message must hold.
// Take care with the braces: a list made up of pairs that start with a text becomes a JSON object,
// any other list an array. That is how "components not a list" gets an object where an array
// belongs. For overrides the message gives the whole key after "set.", while the object path goes
// down to the child once that is found, as in Level/Gun/Muzzle.
const std::vector<ErrorCase>& ErrorCases() {
  static const std::vector<ErrorCase> cases = {
      {"unknown component", In({{{"type", "ProbeNope"}}}), {"Level/Crate", "ProbeNope", "unknown component class"}},
      {"component without a type", In({{{"count", 1}}}), {"Level/Crate", "components", "\"type\""}},
      {"unknown setting", In({Settings({{"cuont", 1}})}), {"Level/Crate", "ProbeSettings.cuont", "unknown setting"}},
      {"text for a whole number", In({Settings({{"count", "three"}})}), {"Level/Crate", "ProbeSettings.count", "whole number"}},
      {"fraction for a whole number", In({Settings({{"count", 1.5}})}), {"ProbeSettings.count", "whole number"}},
      {"text for a number", In({Settings({{"speed", "fast"}})}), {"ProbeSettings.speed", "expected a number"}},
      {"number for a flag", In({Settings({{"flag", 1}})}), {"ProbeSettings.flag", "true or false"}},
      {"number for a text", In({Settings({{"text", 5}})}), {"ProbeSettings.text", "string"}},
      {"short vector", In({Settings({{"size", {1}}})}), {"ProbeSettings.size", "[x, y]"}},
      {"word for a vector", In({Settings({{"place", "up"}})}), {"ProbeSettings.place", "[x, y"}},
      {"bad list item", In({Settings({{"list", {1, "two"}}})}), {"ProbeSettings.list", "whole number"}},
      {"number for a path", In({Settings({{"target", 5}})}), {"ProbeSettings.target", "object path"}},
      {"path that leads nowhere", In({Settings({{"target", "Level/Nope"}})}),
       {"Level/Crate", "ProbeSettings.target", "no object at path \"Level/Nope\""}},
      {"object without the component", In({Settings({{"hooks", "Level"}})}),
       {"ProbeSettings.hooks", "has no component"}},
      {"unknown template", In({Settings({{"spawnable", "Crate2"}})}),
       {"ProbeSettings.spawnable", "no template named \"Crate2\""}},
      {"unknown sprite", In({Settings({{"sprite", "Nope"}})}), {"ProbeSettings.sprite", "no sprite named \"Nope\""}},
      {"unknown sound", In({Settings({{"sound", "Nope"}})}), {"ProbeSettings.sound", "no sound named \"Nope\""}},
      {"number for a template", In({Settings({{"spawnable", 3}})}), {"ProbeSettings.spawnable", "name of a template"}},
      {"index out of range", In({Settings({{"level", 100}})}), {"ProbeSettings.level", "outside 0 to 99"}},
      {"negative index", In({Settings({{"level", -1}})}), {"ProbeSettings.level", "outside 0 to 99"}},
      {"required setting left empty", In({{{"type", "ProbeNeeds"}}}), {"Level/Crate", "ProbeNeeds.target", "required"}},
      {"required setting set to nothing", In({{{"type", "ProbeNeeds"}, {"target", ""}}}), {"ProbeNeeds.target", "required"}},
      {"unknown object key", {{"name", "Crate"}, {"positon", {1, 2}}}, {"Level/Crate", "positon", "unknown object key"}},
      {"bad position", {{"name", "Crate"}, {"position", "up"}}, {"Level/Crate", "position", "[x, y]"}},
      {"bad rotation", {{"name", "Crate"}, {"rotation", "left"}}, {"Level/Crate", "rotation", "number"}},
      {"bad scale", {{"name", "Crate"}, {"scale", {1, "x"}}}, {"Level/Crate", "scale"}},
      {"bad active flag", {{"name", "Crate"}, {"active", "yes"}}, {"Level/Crate", "active", "true or false"}},
      {"bad tag", {{"name", "Crate"}, {"tag", 7}}, {"Level/Crate", "tag", "string"}},
      {"unknown layer", {{"name", "Crate"}, {"layer", "Water"}}, {"Level/Crate", "layer", "unknown physics layer"}},
      {"object without a name", {{"position", {0, 0}}}, {"Level/", "name", "needs a name"}},
      {"name with a slash", {{"name", "A/B"}}, {"name", "\"/\""}},
      {"components not a list", {{"name", "Crate"}, {"components", {{"type", "ProbeHooks"}}}},
       {"Level/Crate", "components", "array"}},
      {"unknown template instance", {{"template", "Crate2"}, {"name", "Crate"}},
       {"Level/Crate", "template", "no template named \"Crate2\""}},
      {"override of an unknown child", {{"template", "Gun"}, {"set", {{"Barrel:ProbeSettings.count", 1}}}},
       {"Level/Gun", "set.Barrel:ProbeSettings.count", "no child \"Barrel\""}},
      {"override of a missing component", {{"template", "Gun"}, {"set", {{"ProbeNeeds.target", "."}}}},
       {"Level/Gun", "set.ProbeNeeds.target", "no component ProbeNeeds"}},
      {"override of an unknown setting", {{"template", "Gun"}, {"set", {{"Muzzle:ProbeSettings.txt", "a"}}}},
       {"Level/Gun/Muzzle", "set.Muzzle:ProbeSettings.txt", "unknown setting"}},
      {"override of the wrong type", {{"template", "Gun"}, {"set", {{"ProbeSettings.count", "many"}}}},
       {"Level/Gun", "set.ProbeSettings.count", "whole number"}},
      {"override path that leads nowhere", {{"template", "Gun"}, {"set", {{"ProbeSettings.target", "Level/Nope"}}}},
       {"Level/Gun", "set.ProbeSettings.target", "no object at path \"Level/Nope\""}},
      {"override key without a class", {{"template", "Gun"}, {"set", {{"count", 1}}}},
       {"Level/Gun", "set.count", "Component.setting"}},
      {"override list not an object", {{"template", "Gun"}, {"set", {1, 2}}}, {"Level/Gun", "set"}},
      {"binding to an unknown operation", In({{{"type", "Button"}, {"onClick", {{{"target", "Level"}, {"call", "ProbeOps.Fly"}}}}}}),
       {"Level/Crate", "Button.onClick", "ProbeOps has no operation \"Fly\""}},
      {"binding without its argument", In({{{"type", "Button"}, {"onClick", {{{"call", "ProbeOps.Say"}}}}}}),
       {"Button.onClick", "ProbeOps.Say needs an \"arg\""}},
      {"binding to an object without the class",
       In({{{"type", "Button"}, {"onClick", {{{"target", "Level"}, {"call", "ProbeOps.Hit"}}}}}}),
       {"Button.onClick", "object \"Level\" has no ProbeOps"}},
      {"binding to a path that leads nowhere",
       In({{{"type", "Button"}, {"onClick", {{{"target", "Level/Fire"}, {"call", "ProbeOps.Hit"}}}}}}),
       {"Button.onClick", "no object at path \"Level/Fire\""}},
  };
  return cases;
}

// Loads each case as the only child of Level. All fragments are looked for in every error, so a
// case that sets off a second, unrelated error fails too: one fault must not drag others along.
TEST_F(SceneLoaderTest, EveryErrorNamesTheFileTheObjectPathAndTheSetting) {
  for (const auto& c : ErrorCases()) {
    SCOPED_TRACE(c.what);
    Strings errors = Errors({{{"name", "Level"}, {"children", {c.node}}}});
    // Without this check an empty list would skip the loop below and its checks.
    ASSERT_FALSE(errors.empty());
    for (const auto& err : errors) {
      // rfind with position 0 can only match at the very start, so this asks whether the message
      // begins with the file name.
      EXPECT_EQ(err.rfind("fixture.json: ", 0), 0u) << err;
      for (const auto& part : c.says) EXPECT_NE(err.find(part), std::string::npos) << err << "\n  lacks: " << part;
    }
  }
}

// A message joins two places: the file is the one that holds the fault, here the template's, while
// the object path is the one in the loaded scene. Hence Level/F/Part, with the instance's name F
// instead of Faulty.
TEST_F(SceneLoaderTest, AnErrorInsideATemplateNamesTheTemplateFile) {
  e.content().addTemplate("Faulty", {{"name", "Faulty"},
                                     {"children", {{{"name", "Part"}, {"components", {Settings({{"count", "x"}})}}}}}});
  e.content().addTemplate("Lost", {{"name", "Lost"}, {"components", {Settings({{"target", "Nowhere"}})}}});
  Strings errors = Errors({{{"name", "Level"}, {"children", {{{"template", "Faulty"}, {"name", "F"}}}}},
                           {{"template", "Lost"}}});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "templates/Faulty.json: Level/F/Part: ProbeSettings.count: expected a whole number");
  EXPECT_EQ(errors[1], "templates/Lost.json: Lost: ProbeSettings.target: no object at path \"Nowhere\"");
}

TEST_F(SceneLoaderTest, AFailedLoadReportsEveryErrorAndLeavesTheRunningSceneAlone) {
  ASSERT_TRUE(Load(e, Scene({{{"name", "Canvas"}, {"children", {{{"name", "Fire"}}}}},
                             {{"name", "Keep"}, {"components", {{{"type", "ProbeHooks"}}}}}})));
  // Kept across the failed load; it would test false if Keep had been destroyed.
  engine::ObjectRef keep = e.find("Keep")->ref();
  // Drops the "created" from the first load, so that whatever is in the journal later comes from
  // the failed one.
  Events::Clear();
  Strings errors = Errors({{{"name", "A"}, {"components", {{{"type", "ProbeNope"}}}}},
                           // Paths lead into the new scene only, never into the one that runs.
                           {{"name", "B"}, {"components", {Settings({{"target", "Canvas/Fire"}})}}},
                           {{"name", "C"}, {"components", {Settings({{"count", true}})}}}});
  // Loading goes on past the first fault. The errors follow the order of the objects, although B's
  // fault is a path and those of A and C are a class and a value.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("fixture.json: A: ProbeNope"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("fixture.json: B: ProbeSettings.target"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("fixture.json: C: ProbeSettings.count"), std::string::npos) << errors[2];
  EXPECT_TRUE(keep);
  EXPECT_EQ(e.roots().size(), 2u);
  EXPECT_EQ(e.find("A"), nullptr);
  // Keep would have recorded "destroyed" here if the old scene had been taken down before the new
  // one was known to be good.
  EXPECT_TRUE(Events::List().empty());  // no hook ran for the broken scene
  // No frame has run since Keep was loaded, so its start is still due and comes right before its
  // first frame. The failed load must neither use it up nor repeat it.
  e.runFrame();
  EXPECT_EQ(Events::Of("Keep"), (Strings{"start", "frame"}));
}

TEST_F(SceneLoaderTest, ASceneMustBeAnObjectWithAnObjectList) {
  // In turn: an array at the top, "objects" that is no list, no "objects" at all, and a plain
  // text. Each has to give a single error that names the key.
  for (const Json& bad : {Json::array(), Json{{"objects", 3}}, Json{{"things", Json::array()}}, Json("scene")}) {
    std::vector<std::string> errors;
    EXPECT_FALSE(e.loadSceneJson(bad, "fixture.json", &errors)) << bad;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fixture.json"), std::string::npos);
    EXPECT_NE(errors[0].find("\"objects\""), std::string::npos);
  }
  std::vector<std::string> errors;
  // Here the list is right but its item is a number, so the complaint is about the item.
  EXPECT_FALSE(e.loadSceneJson(Scene({1}), "fixture.json", &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("JSON object"), std::string::npos);
}

// The cycle is caught by the limit on how deep templates may nest, as the expected message shows.
// Without such a limit each Loop would place another Loop without end.
TEST_F(SceneLoaderTest, ATemplateThatPlacesItselfIsCaught) {
  e.content().addTemplate("Loop", {{"name", "Loop"}, {"children", {{{"template", "Loop"}}}}});
  Strings errors = Errors({{{"template", "Loop"}}});
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("nest more than"), std::string::npos) << errors[0];
  EXPECT_TRUE(e.roots().empty());
}

// Objects nest at most 64 levels, counted on through the templates that
// place one another; a deeper tree names the object its children would hang from.
TEST_F(SceneLoaderTest, ObjectsNestAtMost64LevelsThroughTemplatesToo) {
  // Builds the tree from the innermost object outwards. The loop starts at 1 because the first
  // node is already one level: chain(3) gives N/N/N.
  auto chain = [](int levels) {
    Json node = {{"name", "N"}};
    // Json::array states that this is a list of one; bare braces around a single Json value can
    // also be read as a copy of that value.
    for (int i = 1; i < levels; ++i) node = {{"name", "N"}, {"children", Json::array({node})}};
    return node;
  };
  // Repeats a part with a slash after each, then adds the last name: path("N", 2, "N") is "N/N/N".
  auto path = [](const std::string& part, int times, const std::string& last) {
    std::string p;
    for (int i = 0; i < times; ++i) p += part + "/";
    return p + last;
  };
  // Exactly the limit must still load; the next check goes one level further.
  EXPECT_TRUE(Load(e, Scene(Json::array({chain(engine::SceneLoader::kMaxObjectLevels)}))));
  // A failed load leaves the running scene in place, so without this the check for empty roots at
  // the end would find the chain loaded here.
  e.unloadScene();
  // 63 times "N/" and a last "N" name the 64th object: the deepest one allowed, whose child would
  // be the 65th.
  EXPECT_EQ(Errors(Json::array({chain(65)})), Strings{"fixture.json: " + path("N", 63, "N") + ": children: objects nest deeper than 64 levels"});

  // Three levels a template, 22 templates deep (fewer than the 32 a template may nest): 66 levels.
  for (int i = 0; i < 22; ++i) {
    // C, the third level of each template, places the next one. T0 to T20 fill 21 * 3 = 63 levels,
    // so the A of T21 is level 64 and its child B goes too deep. This is why the error names T21's
    // file and a path of 21 times A/B/C and one more A.
    Json c = {{"name", "C"}, {"children", Json::array({Json{{"template", "T" + std::to_string(i + 1)}}})}};
    Json b = {{"name", "B"}, {"children", Json::array({c})}};
    e.content().addTemplate("T" + std::to_string(i), {{"name", "A"}, {"children", Json::array({b})}});
  }
  // Gives the last C a template that exists, so that an unknown name cannot be the cause of the
  // failure.
  e.content().addTemplate("T22", {{"name", "End"}});
  EXPECT_EQ(Errors({{{"template", "T0"}}}),
            Strings{"templates/T21.json: " + path("A/B/C", 21, "A") + ": children: objects nest deeper than 64 levels"});
  EXPECT_TRUE(e.roots().empty());
}

// Box2D takes sizes well inside a float, and the engine cuts outlines of at
// most 64 points into Box2D's polygons: every physics size, scale and point
// count has a range the loader holds the content to, naming the file, the
// object and the setting.
TEST_F(SceneLoaderTest, PhysicsSizesScalesAndPointCountsOutsideTheirRangesAreErrors) {
  // Points on the unit circle, 0.09 radians apart. The last lies at 64 * 0.09 = 5.76, short of a
  // full turn, so no point repeats and each coordinate is small: the count of 65 is the only
  // fault.
  Json many = Json::array();
  for (int i = 0; i < 65; ++i) many.push_back({std::cos(i * 0.09), std::sin(i * 0.09)});
  // Wraps one component into a scene list with the single object "Ball", the name the messages
  // begin with after the file.
  auto with = [](Json component) { return Json::array({{{"name", "Ball"}, {"components", {component}}}}); };
  // The whole message is compared, not fragments, so the wording, the limits and the way the
  // number is printed are all fixed by these cases. The values up to 1e30 still fit a float; it is
  // the range that refuses them. Pairs are checked number by number, as in a scale of (1, 1e30).
  struct Case {
    Json objects;
    std::string error;
  } cases[] = {
      {with({{"type", "CircleCollider"}, {"radius", 1e20}}), "fixture.json: Ball: CircleCollider.radius: 1e+20 is outside 0 to 1000"},
      {with({{"type", "CircleCollider"}, {"radius", 1e30}}), "fixture.json: Ball: CircleCollider.radius: 1e+30 is outside 0 to 1000"},
      {with({{"type", "BoxCollider"}, {"size", {1e30, 1}}}), "fixture.json: Ball: BoxCollider.size: 1e+30 is outside 0 to 1000"},
      {with({{"type", "BoxCollider"}, {"offset", {0, -1e9}}}), "fixture.json: Ball: BoxCollider.offset: -1e+09 is outside -1000 to 1000"},
      {with({{"type", "PolygonCollider"}, {"points", many}}), "fixture.json: Ball: PolygonCollider.points: 65 items, at most 64"},
      {Json::array({{{"name", "Ball"}, {"scale", 1e30}}}), "fixture.json: Ball: scale: 1e+30 is outside -100 to 100"},
      {Json::array({{{"template", "Box"}, {"scale", {1, 1e30}}}}), "fixture.json: Box: scale: 1e+30 is outside -100 to 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(Errors(c.objects), Strings{c.error});
  EXPECT_TRUE(e.roots().empty());
}

// Ten copies of the one before, five deep: 100,000 objects from one instance.
TEST_F(SceneLoaderTest, ASceneOfMoreObjectsThanTheLimitIsRefusedCountingThroughTemplates) {
  e.content().addTemplate("L0", {{"name", "Leaf"}});
  // Each L holds ten of the level below, and its own root counts too: L3 comes to 1 + 10 + 100 +
  // 1000 = 1111 objects and L5 to 111,111. Two L3 make 2222, well below the limit of 20000, which
  // is why the last load must pass.
  for (int level = 1; level <= 5; ++level) {
    Json copies = Json::array();
    for (int i = 0; i < 10; ++i) copies.push_back({{"template", "L" + std::to_string(level - 1)}});
    e.content().addTemplate("L" + std::to_string(level), {{"name", "L"}, {"children", copies}});
  }
  // The error names Swarm, the instance in the scene file that brings in too many objects, and not
  // some leaf deep inside the templates.
  EXPECT_EQ(Errors({{{"name", "Ground"}}, {{"template", "L5"}, {"name", "Swarm"}}}),
            Strings{"fixture.json: Swarm: a scene holds at most 20000 objects, counted through templates"});
  EXPECT_TRUE(e.roots().empty());
  // Two thousand objects still load.
  EXPECT_TRUE(Load(e, Scene({{{"template", "L3"}}, {{"template", "L3"}}})));
}

TEST_F(SceneLoaderTest, BadJsonIsReportedWithItsFileAndLine) {
  TempContent content;
  // The place in this list is the build index used below: 0 is Good, 1 Bad, 2 Missing, and 3 has
  // no entry.
  content.writeJson("scenes.json", Json{{"scenes", {"scenes/Good.json", "scenes/Bad.json", "scenes/Missing.json"}}});
  content.writeJson("scenes/Good.json", Scene({{{"name", "A"}}}));
  content.write("scenes/Bad.json",
                "{\n"
                "  \"objects\": [\n"
                "    { \"name\": \"A\" },\n"
                "    { \"name\": \"B\" }\n"
                "    { \"name\": \"C\" }\n"
                "  ]\n"
                "}\n");
  // A second engine that takes its content from the folder; the fixture's own engine has content
  // from memory only and plays no part here.
  Engine e2({.contentFolder = content.folder()});
  ASSERT_TRUE(e2.loadSceneNow(0));
  // The log may already hold lines, so its length is noted first; the first line the failed load
  // writes then has exactly this index.
  size_t logged = engine::Log::Lines().size();
  EXPECT_FALSE(e2.loadSceneNow(1));
  // Must stop the test when nothing was logged, or the index below would be past the end.
  ASSERT_GT(engine::Log::Lines().size(), logged);
  const std::string line = engine::Log::Lines()[logged];
  EXPECT_NE(line.find("scenes/Bad.json:5: bad JSON"), std::string::npos) << line;
  // A scene that cannot be read leaves the one before it active, with its objects still there.
  EXPECT_EQ(e2.activeSceneIndex(), 0);
  EXPECT_NE(e2.find("A"), nullptr);

  EXPECT_FALSE(e2.loadSceneNow(2));
  EXPECT_NE(engine::Log::Lines().back().find("scenes/Missing.json: cannot be opened"), std::string::npos);
  EXPECT_FALSE(e2.loadSceneNow(3));
  EXPECT_EQ(engine::Log::Lines().back(), "no scene with build index 3");
}

TEST_F(SceneLoaderTest, ReadJsonFileGivesTheLineOfTheFault) {
  TempContent content;
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {Case{"{\"a\": 1,\n}\n", 2}, Case{"{\n\n\n  \"a\" 1\n}", 4}, Case{"[1, 2,\n 3,\n", 3},
                        Case{"", 1}, Case{"{\"a\": tru}", 1}}) {
    content.write("f.json", c.text);
    std::string error;
    EXPECT_FALSE(engine::ReadJsonFile(content.folder() + "/f.json", error).has_value()) << c.text;
    // The folder is a temporary one, so just the end of the path is compared.
    EXPECT_NE(error.find("/f.json:" + std::to_string(c.line) + ": bad JSON"), std::string::npos) << c.text << "\n" << error;
  }
}

// A number no double holds names its line and, in a scene or template, the
// object and setting, even when the names follow it; arrays and objects nested
// past the limit name the line where they go too deep.
TEST_F(SceneLoaderTest, ReadJsonFileRefusesHugeNumbersAndDeepNestingSayingWhere) {
  const std::string tooDeep = std::string(500, '[') + "\n" + std::string(100000, '[');
  // Exactly as deep as allowed and closed again, so it has to read.
  const std::string deepest = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
  struct Case {
    const char* file;
    std::string text;
    std::string error;  // after the file's path; "" when it reads
  };
  // How the place is named depends on the file. Scenes and templates give object names and
  // "Class.setting", with the file's name for a template that has none and the template's name for
  // such an instance. Other files give keys and list indexes, as in Bang/notes/1/duration. In some
  // texts "type" or "name" comes after the number, so the place cannot be told from what was read
  // before it.
  const Case cases[] = {
      {"scenes/Level.json",
       "{\"objects\": [\n  {\"name\": \"Crates\", \"children\": [\n    {\"name\": \"Crate 2\", \"components\": [\n"
       "      {\"type\": \"WoodenCrateDestoy\", \"GoldAmmount\": 1e400}]}]}]}",
       ":4: Crates/Crate 2: WoodenCrateDestoy.GoldAmmount: a number beyond the range of a double (1e400)"},
      {"templates/Crate.json", "{\"components\": [{\"GoldAmmount\": -1e400, \"type\": \"WoodenCrateDestoy\"}]}",
       ":1: Crate: WoodenCrateDestoy.GoldAmmount: a number beyond the range of a double (-1e400)"},
      {"templates/Gun.json", "{\"children\": [{\"template\": \"Muzzle\",\n \"set\": {\"Shooting.Speed\": 1e999}}], \"name\": \"Gun\"}",
       ":2: Gun/Muzzle: set.Shooting.Speed: a number beyond the range of a double (1e999)"},
      {"scenes/Level.json", "{\"objects\": [{\"name\": \"Aim\",\n \"position\": [0, 2e308]}]}",
       ":2: Aim: position: a number beyond the range of a double (2e308)"},
      {"sounds/shots.json", "{\"Bang\": {\"notes\": [{}, {\"duration\": 1e400}]}}",
       ":1: Bang/notes/1/duration: a number beyond the range of a double (1e400)"},
      {"f.json", "\n1e400", ":2: a number beyond the range of a double (1e400)"},
      {"f.json", tooDeep, ":2: arrays and objects nest deeper than 1000 levels"},
      {"f.json", deepest, ""},
      {"f.json", "[\"" + std::string(5000, '[') + "\"]", ""},  // brackets in a string are no nesting
  };
  for (const Case& c : cases) {
    // A new folder for each case, removed at the end of the round.
    TempContent content;
    content.write(c.file, c.text);
    std::string error;
    const std::string path = content.folder() + "/" + c.file;
    // An empty expected error stands for a text that must read.
    EXPECT_EQ(engine::ReadJsonFile(path, error).has_value(), c.error.empty()) << c.text.substr(0, 80);
    // On success the error text must stay empty as well. The text is cut to 80 characters because
    // one case holds more than 100,000 brackets.
    EXPECT_EQ(error, c.error.empty() ? "" : path + c.error) << c.text.substr(0, 80);
  }
}

TEST_F(SceneLoaderTest, ContentFilesWithBadJsonAreReportedWithTheirLine) {
  TempContent content;
  content.write("templates/Crate.json", "{\n  \"name\": \"Crate\",\n  \"components\": [}\n");
  content.write("sprites/level.json", "{\"Crate\": {\"shape\": \"box\"}}");
  // The colon after "Moon" is missing on the second line.
  content.write("sprites/menu.json", "{\"Star\": {\"shape\": \"circle\"},\n\"Moon\" {}}");
  // Content is used without an engine here: loadFolder collects its errors in a list for the
  // caller to read.
  engine::Content c;
  c.loadFolder(content.folder());
  // One error for each faulty file, the template before the sprites; the good sprite file adds
  // none.
  ASSERT_EQ(c.errors().size(), 2u);
  EXPECT_NE(c.errors()[0].find("templates/Crate.json:3: bad JSON"), std::string::npos) << c.errors()[0];
  EXPECT_NE(c.errors()[1].find("sprites/menu.json:2: bad JSON"), std::string::npos) << c.errors()[1];
  // A faulty file does not keep the others from loading: Crate from level.json is there, while the
  // template of the same name is not.
  EXPECT_TRUE(c.findSprite("Crate"));
  EXPECT_FALSE(c.findTemplate("Crate"));
}

}  // namespace
}  // namespace probe
