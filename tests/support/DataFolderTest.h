// A test with its own fresh data folder: the save system writes there, and
// the folder is removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace testsupport {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trickshot-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::SetDataFolderOverride(dir_.string());
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::SetDataFolderOverride("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path SaveFile() const { return dir_ / "player.kys"; }

  std::filesystem::path dir_;
};

}  // namespace testsupport
