// Reads back the PNG files our screenshot writer makes (8-bit RGB, stored
// deflate blocks), checking every CRC and the Adler-32 on its own, so a test
// does not trust the writer's arithmetic.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testpng {

// Holds the decoded pixels, three bytes each, row by row from the top. An empty error means
// success; otherwise the size and pixels may be only partly filled in, so check error first.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::string error;
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline uint32_t BitwiseCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Widening each byte before the shift keeps a high first byte out of the sign bit of an int.
inline uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

inline Image Decode(const std::vector<uint8_t>& f) {
  Image img;
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return img.error = "no PNG signature", img;
  std::vector<uint8_t> z;
  size_t pos = 8;
  bool ended = false;
  // Twelve bytes frame each chunk's data: length, type and CRC, four each.
  while (pos + 12 <= f.size()) {
    uint32_t len = Be32(&f[pos]);
    if (pos + 12 + len > f.size()) return img.error = "chunk runs past the end", img;
    std::string type(f.begin() + pos + 4, f.begin() + pos + 8);
    // The CRC covers the type and the data but not the length, hence len + 4.
    if (BitwiseCrc(&f[pos + 4], len + 4) != Be32(&f[pos + 8 + len])) return img.error = "bad CRC in " + type, img;
    const uint8_t* d = &f[pos + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(Be32(d));
      img.height = static_cast<int>(Be32(d + 4));
      if (d[8] != 8 || d[9] != 2) return img.error = "not 8-bit RGB", img;
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks, so they are joined before it is
      // parsed.
      z.insert(z.end(), d, d + len);
    } else if (type == "IEND") {
      ended = true;
    }
    pos += 12 + len;
  }
  if (!ended) return img.error = "no IEND", img;
  if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0) return img.error = "bad zlib header", img;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return img.error = "deflate runs short", img;
    last = z[p] & 1;
    // A stored block's type bits are zero, so with zero padding its first byte can only be 0 or 1.
    if ((z[p] >> 1) != 0) return img.error = "not a stored block", img;
    // Deflate lengths are little-endian, unlike the PNG fields read by Be32.
    uint16_t n = static_cast<uint16_t>(z[p + 1] | z[p + 2] << 8), nn = static_cast<uint16_t>(z[p + 3] | z[p + 4] << 8);
    if (static_cast<uint16_t>(~n) != nn) return img.error = "stored length check fails", img;
    p += 5;
    if (p + n > z.size()) return img.error = "stored block runs short", img;
    raw.insert(raw.end(), z.begin() + p, z.begin() + p + n);
    p += n;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  if (p + 4 > z.size() || Be32(&z[p]) != ((b << 16) | a)) return img.error = "bad Adler-32", img;
  const size_t row = static_cast<size_t>(img.width) * 3;
  // Each row has one filter byte before its pixels: 360 x 640 needs 1081 * 640 = 691840 bytes.
  if (raw.size() != (row + 1) * img.height) return img.error = "wrong amount of image data", img;
  for (int y = 0; y < img.height; ++y) {
    if (raw[y * (row + 1)] != 0) return img.error = "unexpected row filter", img;
    img.rgb.insert(img.rgb.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
  }
  return img;
}

// A file that cannot be opened is reported through error too, so callers have one thing to check.
inline Image Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Image img;
    img.error = path + ": cannot be opened";
    return img;
  }
  return Decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace testpng
