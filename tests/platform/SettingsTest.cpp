#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A hint once done stays done in later runs, beside the other settings; a
// name already kept does not write the file again.
TEST_F(SettingsTest, HintsDoneAreKeptAcrossRuns) {
  Settings::Load();
  EXPECT_FALSE(Settings::HintDone("FirstShot"));
  Settings::ToggleAimLine();
  Settings::MarkHintDone("FirstShot");
  Settings::MarkHintDone("Aiming");
  const auto written = std::filesystem::last_write_time(File());
  std::filesystem::last_write_time(File(), written - std::chrono::hours(1));
  Settings::MarkHintDone("Aiming");
  EXPECT_EQ(std::filesystem::last_write_time(File()), written - std::chrono::hours(1)) << "written again";
  Settings::hintsDone.clear();
  Settings::aimLine = true;
  Settings::Load();
  EXPECT_TRUE(Settings::HintDone("FirstShot"));
  EXPECT_TRUE(Settings::HintDone("Aiming"));
  EXPECT_FALSE(Settings::HintDone("Other"));
  EXPECT_FALSE(Settings::aimLine);
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));  // not the progress record's business
}

TEST_F(SettingsTest, MissingKeysKeepTheirDefaults) {
  // The unknown key "later" must not count as damage.
  Put(R"({"aimLine": false, "later": 3})");
  Settings::Load();
  EXPECT_FALSE(Settings::reducedMotion);
  EXPECT_FALSE(Settings::aimLine);
  EXPECT_EQ(DamageLines(), 0);
}

// Each damaged file is kept under a number of its own: a later one never
// overwrites an earlier.
TEST_F(SettingsTest, DamagedFileGivesDefaultsALogLineAndIsKeptAside) {
  const std::vector<std::string> damaged = {"{\"reducedMotion\": tru", "[true, false]", R"({"reducedMotion": "yes"})",
                                            "", R"({"hintsDone": "FirstShot"})", R"({"hintsDone": ["FirstShot", 3]})"};
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(damaged[i]);
    Put(damaged[i]);
    Settings::reducedMotion = true;
    Settings::aimLine = false;
    const int before = DamageLines();
    Settings::Load();
    EXPECT_FALSE(Settings::reducedMotion);
    EXPECT_TRUE(Settings::aimLine);
    EXPECT_EQ(DamageLines(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The next change writes a sound file and leaves the damaged copies alone.
    Settings::ToggleAimLine();
    Settings::Load();
    EXPECT_FALSE(Settings::aimLine);
    for (size_t kept = 0; kept <= i; ++kept)
      EXPECT_EQ(Read(dir_ / ("settings.json.damaged-" + std::to_string(kept + 1))), damaged[kept]) << kept + 1;
  }
}

}  // namespace
}  // namespace engine
