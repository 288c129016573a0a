#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/FolderLock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Result = FolderLock::Result;

struct FolderLockTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("trickshot-lock-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(dir); }
};

// The folder is made when missing; while one lock holds it a second one is
// refused, and once the first goes the folder can be locked again.
TEST_F(FolderLockTest, OneLockAtATimeHoldsAFolder) {
  const std::string folder = (dir / "save").string();
  auto first = std::make_unique<FolderLock>();
  ASSERT_EQ(first->lock(folder), Result::Held);
  EXPECT_TRUE(fs::is_directory(folder));
  FolderLock second;
  EXPECT_EQ(second.lock(folder), Result::Taken);
  first.reset();
  EXPECT_EQ(second.lock(folder), Result::Held);
  EXPECT_EQ(fs::directory_iterator(folder), fs::directory_iterator()) << "no file is left in the folder";
}

TEST_F(FolderLockTest, AFolderThatCannotBeMadeIsUnavailable) {
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  FolderLock lock;
  EXPECT_EQ(lock.lock((dir / "file").string()), Result::Unavailable);
  EXPECT_EQ(lock.lock((dir / "file" / "below").string()), Result::Unavailable);
}

}  // namespace
}  // namespace engine
