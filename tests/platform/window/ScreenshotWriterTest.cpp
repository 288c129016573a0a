/*
 * Sends pixel buffers through the PNG encoder and reads them back with the test decoder, once in
 * memory and once through a file on disk, and checks the CRC routine on its own. Pattern supplies
 * the pixels, so a decoded buffer equal to the input confirms size, row order and channel order
 * together. The file test works in a temporary folder named after the process id and removes it at
 * the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PngReader.h"
#include "platform/window/ScreenshotWriter.h"

namespace {

std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Each channel follows its own rule, so swapped channels or shifted rows change the bytes.
      // The casts wrap at 256: x = 40 gives 280, stored as 24.
      p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 13), p[2] = static_cast<uint8_t>(x ^ y);
    }
  return rgb;
}

}  // namespace

// Small images fit one stored block; big ones need several (each at most 65535 bytes).
TEST(ScreenshotWriter, EncodedPngDecodesToTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{300, 200}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<uint8_t> rgb = Pattern(w, h);
    testpng::Image img = testpng::Decode(engine::EncodePng(rgb.data(), w, h));
    ASSERT_EQ(img.error, "");
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
    EXPECT_EQ(img.rgb, rgb);
  }
}

TEST(ScreenshotWriter, WritesTheFileWholeAndReportsAFolderThatIsNotThere) {
  auto dir = std::filesystem::temp_directory_path() / ("trickshot-png-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> rgb = Pattern(40, 30);
  std::string error;
  ASSERT_TRUE(engine::WritePng((dir / "shot.png").string(), rgb.data(), 40, 30, error)) << error;
  EXPECT_EQ(testpng::Read((dir / "shot.png").string()).rgb, rgb);
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png.tmp"));

  EXPECT_FALSE(engine::WritePng((dir / "missing" / "shot.png").string(), rgb.data(), 40, 30, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  // A picture of size 0 by 0 has to be refused even though its folder exists.
  EXPECT_FALSE(engine::WritePng((dir / "empty.png").string(), rgb.data(), 0, 0, error));
  std::filesystem::remove_all(dir);
}

TEST(ScreenshotWriter, CrcMatchesTheKnownCheckValue) {
  const std::string s = "123456789";
  EXPECT_EQ(engine::Crc32(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0xCBF43926u);
}
