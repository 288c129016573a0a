// The level kit's arrow controls, worked by the keyboard through the window's
// input on a real level: a short press is one fine step (one canvas pixel),
// a hold speeds up to the aim speed, Shift holds at a tenth of it.
#include <gtest/gtest.h>

#include "../support/GameLevelTest.h"
#include "platform/window/Input.h"

namespace game {
namespace {

constexpr float kPixel = 16.0f / 1280.0f;  // world units of one canvas pixel: camera half-height 8
constexpr float kAimSpeed = 3.0f;          // MoveAim.MoveSpeed of the level kit

class AimKeys : public testsupport::GameLevelTest {
 protected:
  void SetUp() override {
    GameLevelTest::SetUp();
    Open(e, 12);
    key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYUP, SDLK_SPACE);  // ends the level's overview, and only that
  }
  void key(Uint32 type, SDL_Keycode k, bool shift = false) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.keysym.sym = k;
    ev.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    input.handle(ev, engine::View{}, {1, 1}, {720, 1280});
  }
  float aimX() { return e.find("Level/Shooter/Aim")->position().x; }
  engine::Engine e{GameContent()};
  engine::Input input{e};
};

TEST_F(AimKeys, AShortPressIsOnePixel) {
  for (int frames : {1, 5, 8}) {  // up to 133 ms
    SCOPED_TRACE(frames);
    const float start = aimX();
    key(SDL_KEYDOWN, SDLK_RIGHT);
    e.runFrames(frames);
    key(SDL_KEYUP, SDLK_RIGHT);
    e.runFrames(20);
    EXPECT_NEAR(aimX() - start, kPixel, 1e-5f);
  }
  const float start = aimX();
  key(SDL_KEYDOWN, SDLK_a), e.runFrames(3), key(SDL_KEYUP, SDLK_a), e.runFrames(20);
  EXPECT_NEAR(aimX() - start, -kPixel, 1e-5f);
}

TEST_F(AimKeys, HoldingReachesTheAimSpeedAndShiftATenthOfIt) {
  struct Case {
    bool shift;
    float speed;
  };
  for (Case c : {Case{false, kAimSpeed}, Case{true, kAimSpeed / 10}}) {
    SCOPED_TRACE(c.shift);
    key(SDL_KEYDOWN, SDLK_LEFT, c.shift);
    e.runFrames(60);  // a second: past the tap and the speeding up
    const float before = aimX();
    e.runFrames(30);
    key(SDL_KEYUP, SDLK_LEFT);
    EXPECT_NEAR((before - aimX()) / 0.5f, c.speed, c.speed * 0.05f);
    e.runFrames(10);
  }
}

}  // namespace
}  // namespace game
