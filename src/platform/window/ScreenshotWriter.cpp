/*
 * Reads the renderer's pixels and saves them as an uncompressed PNG, built whole in memory.
 * WriteScreenshot fetches tightly packed RGB rows, EncodePng wraps them in chunks, and WritePng
 * puts the bytes on disk through a temporary file. Failures return false with the reason in
 * `error`.
 */
#include "platform/window/ScreenshotWriter.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // The bit-reversed CRC-32 polynomial, matching the right shifts in Crc32.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Highest byte first, as PNG and the zlib checksum need.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts here.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& t = CrcTable();
  // Inverted on the way in and out, so the result for one piece can be passed as `crc` to continue
  // with the next.
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<uint8_t> EncodePng(const uint8_t* rgb, int width, int height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", header);

  // The image data: each row starts with filter type 0 (none).
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> raw;
  // One extra byte a row for the filter type. The source rows must have no padding.
  raw.reserve((row + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb + y * row, rgb + (y + 1) * row);
  }
  // A zlib stream of stored blocks of at most 65535 bytes each.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    // 200000 bytes become three full blocks and a last one of 3395. Each block carries its length,
    // low byte first, and then the complement of that length.
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed data
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) return error = "nothing to write: the image is empty", false;
  std::vector<uint8_t> png = EncodePng(rgb, width, height);
  const std::string temp = path + ".tmp";
  {
    // The enclosing block closes the file before it is renamed.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return error = temp + ": cannot be written", false;
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!f) return error = temp + ": cannot be written", false;
  }
  std::error_code ec;
  // Renaming only a fully written file keeps a failed write from leaving half an image at `path`.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return error = path + ": cannot be written", false;
  }
  return true;
}

bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return error = std::string("no frame to read: ") + SDL_GetError(), false;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // The pitch of w * 3 gives the unpadded rows EncodePng expects. SDL wants this read before the
  // frame is presented.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0)
    return error = std::string("the frame cannot be read: ") + SDL_GetError(), false;
  return WritePng(path, rgb.data(), w, h, error);
}

}  // namespace engine
