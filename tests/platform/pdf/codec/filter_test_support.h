#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/codec/stream_filter.h"

namespace filter_test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Bytes from hexadecimal digits; spaces are ignored.
inline std::vector<uint8_t> Hex(std::string_view hex) {
  std::vector<uint8_t> out;
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    const int v = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

// Data written as ASCIIHexDecode text (lower-case digits, then ">").
inline std::vector<uint8_t> HexText(const std::vector<uint8_t>& data) {
  static const char* digits = "0123456789abcdef";
  std::vector<uint8_t> out;
  for (uint8_t b : data) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  out.push_back('>');
  return out;
}

struct Decoded {
  std::vector<uint8_t> data;
  PdfiumFilterError error = PdfiumFilterError::kNone;
  bool eof = false;
};

// Feeds input to the filter in pieces of at most `piece` bytes, then finishes.
inline Decoded RunFilter(IPdfiumStreamFilter& filter, const std::vector<uint8_t>& input,
                         size_t piece = SIZE_MAX) {
  Decoded result;
  for (size_t at = 0; at < input.size();) {
    const size_t take = std::min(piece, input.size() - at);
    filter.FilterIn(input.data() + at, take, result.data);
    at += take;
  }
  result.eof = filter.IsEOF();
  filter.FilterFinish(result.data);
  result.error = filter.GetError();
  return result;
}

using FilterFactory = std::function<std::unique_ptr<IPdfiumStreamFilter>()>;

// Decodes in one piece and byte by byte; both must agree. Returns the
// one-piece result.
inline Decoded DecodeBothWays(const FilterFactory& make, const std::vector<uint8_t>& input) {
  auto whole = make();
  Decoded once = RunFilter(*whole, input);
  auto bytewise = make();
  Decoded split = RunFilter(*bytewise, input, 1);
  EXPECT_EQ(once.data, split.data) << "decoding in pieces changed the output";
  EXPECT_EQ(once.error, split.error) << "decoding in pieces changed the error";
  return once;
}

}  // namespace filter_test
