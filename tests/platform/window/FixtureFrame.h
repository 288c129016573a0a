// The first scene of a content fixture, run for one frame and drawn by the
// real renderer into a 360 x 640 software target: 0.5 pixels per canvas unit,
// and a camera of size 10 at the origin gives 32 pixels per world unit.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SoftwareTarget.h"
#include "platform/Engine.h"
#include "platform/window/Renderer.h"

struct FixtureFrameOf {
  engine::Engine e;
  SoftwareTarget target{360, 640};
  engine::Renderer renderer{target.renderer};

  explicit FixtureFrameOf(const std::string& folder) : e({.contentFolder = folder, .headless = true}) {}
  void start() {
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    ASSERT_TRUE(e.content().errors().empty());
    ASSERT_TRUE(e.loadSceneNow(0));
    e.runFrame();
  }
  engine::Color world(float x, float y) {
    return target.at(static_cast<int>(std::lround(180 + 32 * x)), static_cast<int>(std::lround(320 - 32 * y)));
  }
  engine::Color canvas(float x, float y) {
    return target.at(static_cast<int>(std::lround(180 + 0.5f * x)), static_cast<int>(std::lround(320 - 0.5f * y)));
  }
};
