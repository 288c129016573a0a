/*
 * Checks how the settings, which are static values, pass through settings.json and back. Tests
 * write the file directly or toggle a value, then call Settings::Load and compare. Several first
 * set the values in memory to the opposite of what they expect, so a Load that did nothing would
 * be noticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/DataFolderTest.h"

namespace engine {
namespace {

class SettingsTest : public testsupport::DataFolderTest {
 protected:
  std::filesystem::path File() const { return dir_ / "settings.json"; }
  void Put(const std::string& text) const { std::ofstream(File(), std::ios::trunc) << text; }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int DamageLines() {
    int n = 0;
    // The comparison counts as 1 for a line that starts with this text, otherwise 0.
    for (const auto& line : Log::Lines()) n += line.rfind("settings file damaged", 0) == 0;
    return n;
  }
};

TEST_F(SettingsTest, NoFileGivesDefaultsQuietly) {
  Settings::reducedMotion = true;
  Settings::aimLine = false;
  Settings::Load();
  EXPECT_FALSE(Settings::reducedMotion);
  EXPECT_TRUE(Settings::aimLine);
  EXPECT_EQ(DamageLines(), 0);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(SettingsTest, TogglesAreKeptAcrossRuns) {
  Settings::Load();
  Settings::ToggleReducedMotion();
  Settings::ToggleAimLine();
  ASSERT_TRUE(std::filesystem::exists(File()));
  // Undoes both toggles in memory alone, so the right values can come back only from the file.
  Settings::reducedMotion = false;
  Settings::aimLine = true;
  Settings::Load();
  EXPECT_TRUE(Settings::reducedMotion);
  EXPECT_FALSE(Settings::aimLine);
  // The progress record's file is not touched by the settings.
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(SettingsTest, MissingKeysKeepTheirDefaults) {
  // The unknown key "later" must not count as damage.
  Put(R"({"aimLine": false, "later": 3})");
  Settings::Load();
  EXPECT_FALSE(Settings::reducedMotion);
  EXPECT_FALSE(Settings::aimLine);
  EXPECT_EQ(DamageLines(), 0);
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsALogLineAndIsKeptAside) {
  // Cut off, not an object, a wrong type, and empty.
  const char* damaged[] = {"{\"reducedMotion\": tru", "[true, false]", R"({"reducedMotion": "yes"})", ""};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    Put(text);
    Settings::reducedMotion = true;
    Settings::aimLine = false;
    // Each round adds a line to the log, so the count is compared with the one before.
    const int before = DamageLines();
    Settings::Load();
    EXPECT_FALSE(Settings::reducedMotion);
    EXPECT_TRUE(Settings::aimLine);
    EXPECT_EQ(DamageLines(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Read(Settings::DamagedPath()), text);
    // The next change writes a sound file and leaves the damaged copy alone.
    Settings::ToggleAimLine();
    EXPECT_EQ(Read(Settings::DamagedPath()), text);
    Settings::Load();
    EXPECT_FALSE(Settings::aimLine);
  }
}

}  // namespace
}  // namespace engine
