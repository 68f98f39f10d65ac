#pragma once

// A plain LZW encoder written from the format's description, for the
// decoder's tests: a code is written with enough bits for the largest code
// the table may hold next, one code sooner with early change; the table
// restarts before it fills.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing {

// The LZW code of `size` bytes, byte `i` being `byteAt(i)`; `early` is the
// early change (1, the PDF default, or 0).
template <typename ByteAt>
std::string LzwEncode(size_t size, ByteAt byteAt, int early = 1) {
  std::string out;
  uint32_t acc = 0;
  int accBits = 0;
  auto put = [&](unsigned code, int width) {
    acc = (acc << width) | code;
    accBits += width;
    while (accBits >= 8) {
      accBits -= 8;
      out.push_back(static_cast<char>(acc >> accBits));
    }
    acc &= (1u << accBits) - 1;
  };
  auto widthFor = [](unsigned largest) { return largest < 512 ? 9 : largest < 1024 ? 10 : largest < 2048 ? 11 : 12; };
  // The code of (prefix code, byte), -1 when not in the table.
  std::vector<int> children(size_t{4096} * 256, -1);
  unsigned next = 258;
  put(256, 9);
  int prefix = -1;
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = byteAt(i);
    if (prefix < 0) {
      prefix = c;
      continue;
    }
    int& child = children[static_cast<size_t>(prefix) * 256 + c];
    if (child >= 0) {
      prefix = child;
      continue;
    }
    const int width = widthFor(next - 1 + early);
    put(static_cast<unsigned>(prefix), width);
    if (next < 4000) {
      child = static_cast<int>(next++);
    } else {
      put(256, width);
      std::fill(children.begin(), children.end(), -1);
      next = 258;
    }
    prefix = c;
  }
  if (prefix >= 0) put(static_cast<unsigned>(prefix), widthFor(next - 1 + early));
  put(257, widthFor(next + early - (prefix >= 0 ? 0 : 1)));
  if (accBits > 0) put(0, 8 - accBits);
  return out;
}

}  // namespace vantrel::testing
