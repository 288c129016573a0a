/*
 * Runs three frames on a fresh engine and checks the count.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Engine, RunsEmptyFrames) {
  engine::Engine e;
  e.runFrames(3);
  EXPECT_EQ(e.frameCount(), 3u);
}
