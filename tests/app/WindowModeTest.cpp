#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "../platform/window/PngReader.h"
#include "platform/FolderLock.h"

namespace fs = std::filesystem;

namespace {

// A virtual X server of this test's own, on a display number the server
// picks (-displayfd), so parallel tests never race for one; stopped with the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (!fs::exists("/usr/bin/Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs the game binary in a window: on the display there is, else on a
// virtual one, else on SDL's windowless dummy driver.
int RunGame(const std::string& args, const fs::path& log) {
  const char* display = std::getenv("DISPLAY");
  std::unique_ptr<VirtualDisplay> virtualDisplay;
  std::string prefix;
  if (!(display && *display)) {
    virtualDisplay = std::make_unique<VirtualDisplay>();
    if (!virtualDisplay->display().empty()) prefix = "env DISPLAY=" + virtualDisplay->display() + " ";
    else prefix = "env SDL_VIDEODRIVER=dummy ";
  }
  // Leak checks stay with the headless tests: the X and GL libraries a window
  // loads leave allocations behind when they unload, outside our code.
  std::string cmd = prefix + "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" TRICKSHOT_BINARY "' " + args +
                    " > '" + log.string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Shot : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("trickshot-window-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string common() {
    return "--content '" TRICKSHOT_TEST_DIR "/fixtures/window' --data-dir '" + dir.string() + "' --window 360x640 ";
  }
};

bool Has(const testpng::Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, int tolerance = 4) {
  const uint8_t* p = img.at(x, y);
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

}  // namespace

// The whole window front end: window, renderer, text, sound device, and a PNG
// of the third frame of the fixture level.
TEST_F(Shot, ScreenshotShowsTheDrawnFrame) {
  fs::path png = dir / "frame.png";
  ASSERT_EQ(RunGame(common() + "--screenshot '" + png.string() + "' --frames 3", dir / "log.txt"), 0)
      << ReadAll(dir / "log.txt");
  testpng::Image img = testpng::Read(png.string());
  ASSERT_EQ(img.error, "");
  ASSERT_EQ(img.width, 360);
  ASSERT_EQ(img.height, 640);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < img.rgb.size(); i += 3)
    colours.insert(uint32_t(img.rgb[i]) << 16 | uint32_t(img.rgb[i + 1]) << 8 | img.rgb[i + 2]);
  EXPECT_GT(colours.size(), 30u);  // not blank: shapes, edges and text
  // World (x, y) is at pixel (180 + 32x, 320 - 32y); canvas (x, y) at (180 + x/2, 320 - y/2).
  EXPECT_TRUE(Has(img, 20, 64, 0x87, 0xce, 0xeb));   // sky, the camera's background
  EXPECT_TRUE(Has(img, 180, 576, 0x6d, 0x4c, 0x41));  // ground
  EXPECT_TRUE(Has(img, 292, 464, 0x2e, 0x86, 0xde));  // ball
  EXPECT_TRUE(Has(img, 180, 304, 0x27, 0xae, 0x60));  // chevron
  EXPECT_TRUE(Has(img, 320, 600, 0xe6, 0x7e, 0x22));  // fire button, over the level
  EXPECT_TRUE(Has(img, 350, 20, 0x1e, 0x27, 0x2e));   // the interface's top bar
}

// The menu on screens wider and taller than 9:16: its sky reaches the
// screen's corners (the camera's background, #78bdf0, showed there), and its
// tab bar sits on the bottom edge of a tall phone (the background showed below it).
TEST_F(Shot, TheMenuFillsScreensOfEveryShape) {
  struct Probe {
    int x, y;
    uint8_t r, g, b;
    const char* what;
  };
  struct Case {
    const char* size;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"1280x720", {{4, 40, 0x3f, 0x8f, 0xd8, "the sky's top band, left"}, {1275, 40, 0x3f, 0x8f, 0xd8, "and right"},
                    {4, 700, 0xd1, 0x9d, 0x55, "sand"}}},
      {"390x844", {{195, 3, 0x3f, 0x8f, 0xd8, "the sky's top band above the canvas"},
                   {20, 838, 0xa8, 0x70, 0x3a, "the tab bar at the bottom edge"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    fs::path png = dir / (std::string(k.size) + ".png");
    ASSERT_EQ(RunGame("--content '" TRICKSHOT_SOURCE_DIR "/content' --data-dir '" + dir.string() + "' --mute --window " +
                          k.size + " --frames 120 --screenshot '" + png.string() + "'",
                      dir / "log.txt"),
              0)
        << ReadAll(dir / "log.txt");
    testpng::Image img = testpng::Read(png.string());
    ASSERT_EQ(img.error, "");
    for (const Probe& p : k.probes) EXPECT_TRUE(Has(img, p.x, p.y, p.r, p.g, p.b)) << p.what;
  }
}

TEST_F(Shot, FramesAloneRunsThatManyFramesAndQuits) {
  ASSERT_EQ(RunGame(common() + "--frames 2", dir / "log.txt"), 0) << ReadAll(dir / "log.txt");
}

TEST_F(Shot, AFolderThatCannotBeWrittenFails) {
  fs::path png = dir / "no" / "such" / "frame.png";
  EXPECT_EQ(RunGame(common() + "--screenshot '" + png.string() + "' --frames 1", dir / "log.txt"), 1) << ReadAll(dir / "log.txt");
  EXPECT_NE(ReadAll(dir / "log.txt").find("cannot be written"), std::string::npos);
}

// Without a display SDL would run an invisible window; the game says so instead.
TEST_F(Shot, WithoutADisplayTheWindowSaysSoAndSuggestsHeadless) {
  fs::path log = dir / "log.txt";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" TRICKSHOT_BINARY "' " +
                    common() + "--frames 1 > '" + log.string() + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  const std::string text = ReadAll(log);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("no display found"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

// A second game on a save folder in use would write over the first one's
// progress; it says so and stops before it opens its window.
TEST_F(Shot, ASecondGameOnTheSameSaveFolderStops) {
  engine::FolderLock firstGame;
  ASSERT_EQ(firstGame.lock(dir.string()), engine::FolderLock::Result::Held);
  fs::path log = dir / "log.txt";
  EXPECT_EQ(RunGame(common() + "--frames 2", log), 1) << ReadAll(log);
  const std::string text = ReadAll(log);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("another game is running on the save folder " + dir.string()), std::string::npos) << text;
}
