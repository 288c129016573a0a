#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/TextEntry.h"
#include "platform/drawing/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerListener.h"
#include "platform/window/Input.h"

using engine::Json;

namespace {

// Records what the buttons' bindings run, as "Name press" and so on.
class Tally : public engine::Component {
 public:
  // Being static, the log outlives the objects that write to it, so it can still be read after a
  // button is destroyed.
  static inline std::vector<std::string> Log;
  void Press() { Log.push_back(object().name() + " press"); }
  void Release() { Log.push_back(object().name() + " release"); }
  void Click() { Log.push_back(object().name() + " click"); }
  // The names given here are the ones the bindings in ButtonNode call, as "Tally.Press" and so on;
  // change both together.
  static void Describe(engine::ClassBuilder<Tally>& c) {
    c.operation("Press", &Tally::Press).operation("Release", &Tally::Release).operation("Click", &Tally::Click);
  }
};
TRICKSHOT_COMPONENT(Tally);

// Records what the play field hears, as "down 1.5 2" and so on (world units).
class FieldTally : public engine::Component, public engine::PointerListener {
 public:
  static inline std::vector<std::string> Log;
  static inline int Takes = 0;  // presses it takes for itself, the next ones first
  bool anyPress() override {
    Log.push_back("press");
    if (Takes == 0) return false;
    --Takes;
    return true;
  }
  void fieldDown(engine::Vec2 w) override { Log.push_back("down " + At(w)); }
  void fieldDrag(engine::Vec2 w) override { Log.push_back("drag " + At(w)); }
  void fieldUp() override { Log.push_back("up"); }
  static std::string At(engine::Vec2 w) {
    auto text = [](float v) {
      std::ostringstream s;
      s << std::round(v * 100) / 100;
      return s.str();
    };
    return text(w.x) + " " + text(w.y);
  }
  static void Describe(engine::ClassBuilder<FieldTally>&) {}
};
TRICKSHOT_COMPONENT(FieldTally);

// Builds a 100 x 100 button that logs its own presses, releases and clicks. The bindings look
// their target up as "Canvas/" plus the name, so the node must be a direct child of the canvas;
// extra adds further components, such as a Shortcut.
Json ButtonNode(const std::string& name, float x, float y, Json extra = Json::array()) {
  std::string self = "Canvas/" + name;
  Json components = Json::array({
      {{"type", "Image"}, {"size", {100, 100}}},
      {{"type", "Button"},
       {"onPress", {{{"target", self}, {"call", "Tally.Press"}}}},
       {"onRelease", {{{"target", self}, {"call", "Tally.Release"}}}},
       {"onClick", {{{"target", self}, {"call", "Tally.Click"}}}}},
      {{"type", "Tally"}},
  });
  for (const auto& c : extra) components.push_back(c);
  return {{"name", name}, {"position", {x, y}}, {"components", components}};
}

// A 360 x 640 window: canvas point (x, y) is at pixel (180 + x / 2, 320 - y / 2).
struct InputFixture : ::testing::Test {
  // Must be declared before input, which is constructed with a reference to it.
  engine::Engine e;
  engine::Input input{e};
  engine::View view = engine::View::Fit(360, 640);

  void load(Json children, Json level = Json::array()) {
    Tally::Log.clear();
    FieldTally::Log.clear();
    FieldTally::Takes = 0;
    Json scene = {{"objects", level}};
    scene["objects"].push_back({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}});
    std::vector<std::string> errors;
    ASSERT_TRUE(e.loadSceneJson(scene, "fixture", &errors)) << errors.front();
  }
  void send(const SDL_Event& ev) { input.handle(ev, view, {1, 1}, {360, 640}); }
  void move(float cx, float cy) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = static_cast<int>(180 + cx / 2);
    ev.motion.y = static_cast<int>(320 - cy / 2);
    send(ev);
  }
  SDL_Event mouse(Uint32 type, float cx, float cy, Uint32 which = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.which = which;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = static_cast<int>(180 + cx / 2);
    ev.button.y = static_cast<int>(320 - cy / 2);
    return ev;
  }
  void down(float x, float y) { send(mouse(SDL_MOUSEBUTTONDOWN, x, y)); }
  void up(float x, float y) { send(mouse(SDL_MOUSEBUTTONUP, x, y)); }
  void finger(Uint32 type, SDL_FingerID id, float cx, float cy) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = (180 + cx / 2) / 360;
    ev.tfinger.y = (320 - cy / 2) / 640;
    send(ev);
  }
  void key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = k;
    ev.key.repeat = repeat ? 1 : 0;
    send(ev);
  }
  using Log = std::vector<std::string>;
};

Json Shortcut(const std::string& k) { return Json::array({{{"type", "KeyShortcut"}, {"key", k}}}); }

}  // namespace

TEST_F(InputFixture, PointerUpOverTheSameButtonClicksElsewhereOnlyReleases) {
  load({ButtonNode("Fire", 0, 0), ButtonNode("Other", 300, 0)});
  down(10, 10);
  EXPECT_TRUE(e.find("Canvas/Fire")->component<engine::Button>()->pressed);
  // Still within 50 units of Fire's centre on both axes, so the release counts as a click, which
  // is logged after it.
  up(-20, 30);
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release", "Fire click"}));

  Tally::Log.clear();
  down(0, 0);
  up(300, 0);  // over another button: that one gets nothing
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release"}));
  EXPECT_FALSE(e.find("Canvas/Fire")->component<engine::Button>()->pressed);

  Tally::Log.clear();
  down(200, 300);  // nothing there
  // Lifting over Fire does nothing, because the press did not start on it.
  up(0, 0);
  EXPECT_EQ(Tally::Log, Log{});
}

TEST_F(InputFixture, TheTopmostImageTakesThePointerAndPanelsShieldWhatIsUnder) {
  load({ButtonNode("Under", 0, 0), ButtonNode("Over", 40, 0), ButtonNode("Shielded", -300, 0),
        {{"name", "Panel"}, {"position", {-300, 0}}, {"components", {{{"type", "Image"}, {"size", {200, 200}}}}}},
        ButtonNode("Disabled", 0, 400)});
  e.find("Canvas/Disabled")->component<engine::Button>()->interactable = false;
  // Under reaches from -50 to 50 and Over from -10 to 90, so x = 30 lies on both and the later one
  // wins.
  down(30, 0), up(30, 0);
  down(-300, 0), up(-300, 0);
  down(0, 400), up(0, 400);
  EXPECT_EQ(Tally::Log, (Log{"Over press", "Over release", "Over click"}));
}

// Each finger is a pointer of its own; SDL's mouse copies of touches are ignored.
TEST_F(InputFixture, FingersHoldButtonsIndependently) {
  load({ButtonNode("Left", -200, 0), ButtonNode("Fire", 200, 0)});
  finger(SDL_FINGERDOWN, 7, -200, 0);
  finger(SDL_FINGERDOWN, 9, 200, 0);
  // Finger 9 is holding Fire at this point; if these copies were taken as a mouse, Fire would be
  // logged as pressed twice.
  send(mouse(SDL_MOUSEBUTTONDOWN, 200, 0, SDL_TOUCH_MOUSEID));
  send(mouse(SDL_MOUSEBUTTONUP, 200, 0, SDL_TOUCH_MOUSEID));
  finger(SDL_FINGERUP, 9, 200, 0);
  EXPECT_TRUE(e.find("Canvas/Left")->component<engine::Button>()->pressed);
  // Lifted at the middle of the canvas, off Left, which therefore gets its release but no click.
  finger(SDL_FINGERUP, 7, 0, 0);
  EXPECT_EQ(Tally::Log, (Log{"Left press", "Fire press", "Fire release", "Fire click", "Left release"}));
}

// Arrows or A/D work the movement buttons, held as long as the key is.
TEST_F(InputFixture, KeysWorkTheirButtonsLikeAPointer) {
  load({ButtonNode("Left", -200, 0, Shortcut("Left")), ButtonNode("Right", 200, 0, Shortcut("Right")),
        ButtonNode("Fire", 0, -400, Shortcut("Space")), ButtonNode("Pause", 0, 500, Shortcut("escape")),
        ButtonNode("Retry", 200, 500, Shortcut("R"))});
  key(SDL_KEYDOWN, SDLK_LEFT);
  // A repeat while the key is held must not press again; the log has one "Left press" for this
  // hold.
  key(SDL_KEYDOWN, SDLK_LEFT, /*repeat=*/true);
  EXPECT_TRUE(e.find("Canvas/Left")->component<engine::Button>()->pressed);
  key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_d);
  key(SDL_KEYUP, SDLK_d);
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYUP, SDLK_a);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE);  // names match whatever their case
  key(SDL_KEYDOWN, SDLK_r), key(SDL_KEYUP, SDLK_r);
  // No button has a shortcut for Q, so the log stays as it was.
  key(SDL_KEYDOWN, SDLK_q), key(SDL_KEYUP, SDLK_q);
  EXPECT_EQ(Tally::Log, (Log{"Left press", "Left release", "Left click", "Right press", "Right release",
                             "Right click", "Left press", "Left release", "Left click", "Fire press",
                             "Fire release", "Fire click", "Pause press", "Pause release", "Pause click",
                             "Retry press", "Retry release", "Retry click"}));
}

// A key acts as a tap at its button's centre: a panel over the fire button
// (the pause screen) keeps Space from firing, and inactive buttons get nothing.
TEST_F(InputFixture, KeysOnlyReachButtonsAPointerCouldReach) {
  load({ButtonNode("Fire", 0, 0, Shortcut("Space")),
        {{"name", "PausePanel"}, {"components", {{{"type", "Image"}, {"size", {720, 1280}}}}}},
        ButtonNode("Retry", 0, 300, Shortcut("R"))});
  // Retry comes after the panel and so lies on top of it; being inactive is what keeps R from
  // reaching it.
  e.find("Canvas/Retry")->setActive(false);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  key(SDL_KEYDOWN, SDLK_r), key(SDL_KEYUP, SDLK_r);
  EXPECT_EQ(Tally::Log, Log{});
  e.find("Canvas/PausePanel")->setActive(false);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release", "Fire click"}));
}

TEST_F(InputFixture, LosingTheFocusLetsGoWithoutClicking) {
  load({ButtonNode("Left", -200, 0, Shortcut("Left")), ButtonNode("Fire", 200, 0)});
  key(SDL_KEYDOWN, SDLK_LEFT);
  down(200, 0);
  // Lets go of both holds, the pointer's Fire before the key's Left. The key and mouse releases
  // that follow find nothing held and add no entries.
  input.releaseAll();
  key(SDL_KEYUP, SDLK_LEFT);
  up(200, 0);
  EXPECT_EQ(Tally::Log, (Log{"Left press", "Fire press", "Fire release", "Left release"}));
}

TEST_F(InputFixture, AButtonDestroyedWhileHeldIsForgotten) {
  load({ButtonNode("Fire", 0, 0, Shortcut("Space"))});
  down(0, 0);
  key(SDL_KEYDOWN, SDLK_SPACE);
  e.find("Canvas/Fire")->destroy();
  // The frame carries out the destruction. The releases after it must then cope with a pointer and
  // a key whose button is gone.
  e.runFrame();
  ASSERT_EQ(e.find("Canvas/Fire"), nullptr);
  up(0, 0);
  key(SDL_KEYUP, SDLK_SPACE);
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire press"}));  // pointer and key each pressed it
}

// An overlay that shows (the advert card) takes pointer and keys first; a
// button held from before is let go without a click.
TEST_F(InputFixture, AShowingOverlayKeepsInputFromTheGame) {
  struct Card : engine::Overlay {
    bool showing = false;
    std::vector<std::string> seen;
    bool overlayShowing() const override { return showing; }
    void drawOverlay(engine::CanvasPainter&) override {}
    // The comma operator logs the event and then returns true, which tells Input that the overlay
    // took it.
    bool overlayPointer(engine::Vec2, bool d) override { return seen.push_back(d ? "down" : "up"), true; }
    bool overlayKey(const std::string& k, bool d) override { return seen.push_back(k + (d ? " down" : " up")), true; }
  } card;
  input.overlays.push_back(&card);
  load({ButtonNode("Fire", 0, 0, Shortcut("Space"))});
  down(0, 0);
  card.showing = true;
  // This release goes two ways: the card sees "up", and Fire, held since before the card showed,
  // is released without a click.
  up(0, 0);
  down(0, 0), up(0, 0);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release"}));
  EXPECT_EQ(card.seen, (std::vector<std::string>{"up", "down", "up", "Space down", "Space up"}));
  card.showing = false;
  // A full press and click works again, so nothing stayed held from the time the card was showing.
  down(0, 0), up(0, 0);
  EXPECT_EQ(Tally::Log.back(), "Fire click");
}

TEST(Input, ShortcutNames) {
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_LEFT), "Left");
  // A shares the name of the left arrow and D that of the right, so one shortcut serves both keys.
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_a), "Left");
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_d), "Right");
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_SPACE), "Space");
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_ESCAPE), "Escape");
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_r), "R");
  EXPECT_EQ(engine::Input::ShortcutName(SDLK_RETURN), "Return");
}

// A level camera at (2, 1) with a half-height of 8: 80 canvas units a world unit.
Json FieldLevel() {
  // The view is 1280 canvas units high and the camera sees 16 world units, hence 80. Its
  // off-centre position makes a conversion that forgets to add it fail.
  return Json::array({{{"name", "Camera"},
                       {"position", {2, 1, -10}},
                       {"components", {{{"type", "Camera"}, {"size", 8}}, {{"type", "FieldTally"}}}}}});
}

TEST_F(InputFixture, APressOnThePlayFieldGoesToTheListenersInWorldUnits) {
  load({ButtonNode("Fire", 200, -400),
        {{"name", "Panel"}, {"position", {-200, 400}}, {"components", {{{"type", "Image"}, {"size", {200, 200}}}}}}},
       FieldLevel());
  // World x is -160 / 80 + 2 = 0 and world y is 80 / 80 + 1 = 2.
  down(-160, 80);  // nothing of the interface there
  move(-80, 160);
  // Pixel 380 is past the 360 pixel window, yet the drag is still reported: 400 / 80 + 2 = 7.
  move(400, 0);  // a drag over the interface stays a drag
  up(0, 0);
  EXPECT_EQ(FieldTally::Log, (Log{"press", "down 0 2", "drag 1 3", "drag 7 1", "up"}));
  EXPECT_EQ(Tally::Log, Log{});

  FieldTally::Log.clear();
  down(200, -400), up(200, -400);    // the button
  down(-200, 400), up(-200, 400);    // the panel
  move(0, 0);                        // no pointer down
  finger(SDL_FINGERDOWN, 3, 0, -80);  // a finger, as the mouse
  finger(SDL_FINGERMOTION, 3, 80, -80);
  finger(SDL_FINGERUP, 3, 80, -80);
  // The button, the panel and the finger each cause a "press", but only the finger lands on the
  // field.
  EXPECT_EQ(FieldTally::Log, (Log{"press", "press", "press", "down 2 0", "drag 3 0", "up"}));
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release", "Fire click"}));
}

// A listener that takes a press (a level's opening overview skipped) spends
// it: the button under it is neither pressed nor clicked, the field hears
// nothing, the key works nothing; the next press works as ever.
TEST_F(InputFixture, APressTakenByAListenerGoesNoFurther) {
  load({ButtonNode("Fire", 200, -400, Shortcut("Space"))}, FieldLevel());
  FieldTally::Takes = 3;
  down(200, -400), up(200, -400);
  down(-160, 80), move(-80, 160), up(-80, 160);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  EXPECT_EQ(Tally::Log, Log{});
  EXPECT_EQ(FieldTally::Log, (Log{"press", "press", "press"}));
  EXPECT_FALSE(e.find("Canvas/Fire")->component<engine::Button>()->pressed);
  key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);
  EXPECT_EQ(Tally::Log, (Log{"Fire press", "Fire release", "Fire click"}));
}

TEST_F(InputFixture, WithoutALevelCameraThereIsNoPlayField) {
  load({ButtonNode("Fire", 200, -400)}, Json::array({{{"name", "Ears"}, {"components", {{{"type", "FieldTally"}}}}}}));
  down(0, 0), up(0, 0);
  // Without a camera there are no world units to report, so the listener hears the press but no
  // "down" or "up".
  EXPECT_EQ(FieldTally::Log, Log{"press"});
}

// Shift with a key works its "Shift+" shortcut if there is one; an imageless
// button is shielded with the button above it.
TEST_F(InputFixture, ShiftPicksTheShiftShortcutAndFallsBackToThePlainOne) {
  // Slow has no image and sits under Left in the tree. Only its onPress is bound, so it logs no
  // release or click.
  Json slow = {{"name", "Slow"},
               {"components",
                {{{"type", "Button"}, {"onPress", {{{"target", "Canvas/Left/Slow"}, {"call", "Tally.Press"}}}}},
                 {{"type", "Tally"}},
                 {{"type", "KeyShortcut"}, {"key", "Shift+Left"}}}}};
  Json left = ButtonNode("Left", -200, 0, Shortcut("Left"));
  left["children"] = Json::array({slow});
  load({left, ButtonNode("Fire", 200, 0, Shortcut("Space")),
        {{"name", "Panel"}, {"active", false}, {"components", {{{"type", "Image"}, {"size", {720, 1280}}}}}}});
  auto shiftKey = [&](Uint32 type, SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = k;
    ev.key.keysym.mod = KMOD_LSHIFT;
    send(ev);
  };
  shiftKey(SDL_KEYDOWN, SDLK_LEFT), shiftKey(SDL_KEYUP, SDLK_LEFT);
  // No button has "Shift+Space", so the plain Space shortcut is used.
  shiftKey(SDL_KEYDOWN, SDLK_SPACE), shiftKey(SDL_KEYUP, SDLK_SPACE);
  key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYUP, SDLK_LEFT);
  // A held Shift key counts even when the events carry no modifier state.
  key(SDL_KEYDOWN, SDLK_RSHIFT);
  key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYUP, SDLK_RSHIFT);
  e.find("Canvas/Panel")->setActive(true);
  shiftKey(SDL_KEYDOWN, SDLK_LEFT), shiftKey(SDL_KEYUP, SDLK_LEFT);
  // The last "Slow press" comes from the held right Shift. The try with the panel active adds
  // nothing, as the panel covers Left and Slow with it.
  EXPECT_EQ(Tally::Log, (Log{"Slow press", "Fire press", "Fire release", "Fire click", "Left press", "Left release",
                             "Left click", "Slow press"}));
}

// While a field is typed into, text and Backspace go to it and keys work no
// button; Return ends it, and so does a press anywhere (which then works the
// button under it). A field holds only so many characters, and only those
// every font of the game draws (printable ASCII): the rest of what is typed,
// or of what the page's input sends, is dropped.
TEST_F(InputFixture, TypingTakesTheKeysUntilReturnOrAPress) {
  load({ButtonNode("Retry", 200, 500, Shortcut("R")), ButtonNode("Fire", 0, 0)});
  std::vector<std::string> changes, ended;
  auto begin = [&](const std::string& text, size_t maxBytes) {
    engine::TextEntry::Begin(text, maxBytes, [&](const std::string& t) { changes.push_back(t); },
                             [&](const std::string& t) { ended.push_back(t); });
  };
  auto text = [&](const char* typed) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::snprintf(ev.text.text, sizeof ev.text.text, "%s", typed);
    send(ev);
  };
  begin("ab", 8);
  text("r");
  key(SDL_KEYDOWN, SDLK_r), key(SDL_KEYUP, SDLK_r);  // the key that typed it works no Retry
  key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_BACKSPACE);
  text("\xc3\xa9t\xc3\xa9!!!!!!");  // "été!!!!!!": no é, and only what fits
  key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN);
  EXPECT_EQ(changes, (Log{"abr", "ab", "abt!!!!!"}));
  EXPECT_EQ(ended, Log{"abt!!!!!"});
  EXPECT_FALSE(engine::TextEntry::Active());
  key(SDL_KEYDOWN, SDLK_r), key(SDL_KEYUP, SDLK_r);  // keys are the buttons' again
  begin("x", 8);
  text("\x01y\x7f\xf0\x9f\x98\x80");  // control characters, DEL and an emoji are no part of a name
  down(0, 0), up(0, 0);
  EXPECT_EQ(ended, (Log{"abt!!!!!", "xy"}));
  begin("x", 8);
  engine::TextEntry::Replace("\xc3\x9c" "ber 1\xe2\x98\x85");  // the page's input: "Über 1★"
  EXPECT_EQ(engine::TextEntry::Text(), "ber 1");
  engine::TextEntry::End();
  EXPECT_EQ(Tally::Log, (Log{"Retry press", "Retry release", "Retry click", "Fire press", "Fire release", "Fire click"}));
}
