// The prover the game runs off the frame: a child process of the game's
// binary that reports its trials and its result, polled without waiting,
// and ended at once by a cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "editor/LevelProver.h"

namespace editor {
namespace {

const char* kContent = TRICKSHOT_SOURCE_DIR "/content";

TEST(LevelProver, PollsTheChildUntilItsResultAndReportsProgress) {
  LevelProver prover;
  prover.setProgram(TRICKSHOT_BINARY);
  std::string why;
  ASSERT_TRUE(prover.start(kContent, {.level = "5"}, why)) << why;
  EXPECT_TRUE(prover.running());
  float seen = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!prover.poll() && std::chrono::steady_clock::now() < until) {
    seen = std::max(seen, prover.progress());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(prover.running());
  ASSERT_TRUE(prover.result().has_value());
  EXPECT_TRUE(prover.result()->winnable);
  EXPECT_GT(prover.result()->aimCount, 0);
  EXPECT_GT(seen, 0.0f) << "no progress line was read before the end";
  EXPECT_LE(seen, 1.0f);
}

TEST(LevelProver, CancelEndsTheChildAndLeavesNoResult) {
  LevelProver prover;
  prover.setProgram(TRICKSHOT_BINARY);
  std::string why;
  ASSERT_TRUE(prover.start(kContent, {.level = "40"}, why)) << why;
  prover.cancel();
  EXPECT_FALSE(prover.running());
  EXPECT_FALSE(prover.poll());
  EXPECT_FALSE(prover.result().has_value());
  // A level file that does not read: the child ends without a result.
  ASSERT_TRUE(prover.start(kContent, {.level = "/no/such/level.json"}, why)) << why;
  while (!prover.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(prover.result().has_value());
}

}  // namespace
}  // namespace editor
