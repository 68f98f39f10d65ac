#pragma once

// Reads a PNG file into top-down B, G, R, A pixels (not premultiplied), as
// the host hands pictures to the library's bitmap objects.

#include <cstdint>
#include <string>
#include <vector>

struct HostPngPixels {
  uint32_t width = 0;
  uint32_t height = 0;
  // width * 4 bytes per row, rows top down.
  std::vector<uint8_t> bgra;
  // False when every pixel is opaque.
  bool hasAlpha = false;
};

// False with a plain English reason for a file that cannot be read, is not
// a PNG, or holds more than 2^26 pixels.
bool ReadHostPngFile(const std::string& path, HostPngPixels* out, std::string* error);
