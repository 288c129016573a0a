// PNG files of what the renderer drew. The encoder is our own and small:
// 8-bit RGB, deflate "stored" blocks (no compression), CRC-32 and Adler-32,
// which every PNG reader accepts; no image library needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

// `rgb`: width * height * 3 bytes, rows from the top.
std::vector<uint8_t> EncodePng(const uint8_t* rgb, int width, int height);
// Writes beside the target and renames over it, so a reader never sees half a file.
bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height, std::string& error);
// Reads the renderer's current target (call before presenting) and writes it.
bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace engine
