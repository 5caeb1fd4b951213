// Tiny PNG files for fixtures, written without any image library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kt {
// pixels: width*height values 0xAARRGGBB, row by row.
std::string png_bytes(int width, int height, const std::vector<uint32_t>& pixels);
void write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
}  // namespace kt
