#include "platform/pdf/codec/jbig2_encoder.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/jbig2_arith_encoder.h"
#include "platform/pdf/codec/jbig2_segment.h"

namespace {

constexpr uint32_t kPageInfoType = 48;
constexpr uint32_t kImmediateGenericRegionType = 38;
constexpr uint32_t kPageInfoLength = 19;
constexpr uint32_t kGenericRegionHeaderLength = 26;  // region info 17, flags 1, AT pixels 8
constexpr size_t kFixedBytes = 67;
// Nominal adaptive template pixels of template 0: A1..A4 as (x, y).
constexpr int8_t kAtPixels[8] = {3, -1, -3, -1, 2, -2, -2, -2};
constexpr int kPad = 4;  // unpacked rows reach four pixels beyond each side

// True when the rows can be read as described; 64-bit arithmetic throughout.
bool ArgumentsValid(uint32_t width, int32_t height, const uint32_t* rows, int32_t stride) {
  if (!rows || width == 0 || height < 1 || stride < 4) return false;
  if (width > pdfium_limits::kMaxImageDimension ||
      static_cast<uint32_t>(height) > pdfium_limits::kMaxImageDimension) {
    return false;
  }
  const uint64_t words = (uint64_t(width) + 31) / 32;
  if (uint64_t(stride) < words * 4) return false;
  return uint64_t(stride) * uint64_t(height) <= pdfium_limits::kMaxBitmapBytes;
}

const uint32_t* RowWords(const uint32_t* rows, int32_t stride, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(rows) +
                                           size_t(stride) * size_t(y));
}

// One row as one byte per pixel, kPad zero pixels on either side.
void Unpack(const uint32_t* words, uint32_t width, uint8_t* dst) {
  for (uint32_t x = 0; x < width; ++x) dst[kPad + x] = (words[x >> 5] >> (31 - (x & 31))) & 1;
}

// Generic region decoding procedure of T.88 6.2.5 run as an encoder:
// template 0, no typical prediction, the nominal adaptive pixels.
bool CodeGenericRegion(uint32_t width, int32_t height, const uint32_t* rows, int32_t stride,
                       std::vector<uint8_t>* coded) {
  std::vector<CJbig2ArithEncoder::Context> contexts(1 << 16);
  const size_t span = size_t(width) + 2 * kPad;
  std::vector<uint8_t> lines(span * 3, 0);  // rows y-2, y-1, y
  CJbig2ArithEncoder coder;
  for (int y = 0; y < height; ++y) {
    uint8_t* up2 = &lines[span * (y % 3)];
    uint8_t* up1 = &lines[span * ((y + 1) % 3)];
    uint8_t* cur = &lines[span * ((y + 2) % 3)];
    // Rolling: the buffer that held row y-3 becomes row y.
    std::memset(cur, 0, span);
    Unpack(RowWords(rows, stride, y), width, cur);
    for (uint32_t i = 0; i < width; ++i) {
      const size_t x = kPad + i;
      const uint32_t context =
          uint32_t(cur[x - 1]) | uint32_t(cur[x - 2]) << 1 | uint32_t(cur[x - 3]) << 2 |
          uint32_t(cur[x - 4]) << 3 | uint32_t(up1[x + kAtPixels[0]]) << 4 |
          uint32_t(up1[x + 2]) << 5 | uint32_t(up1[x + 1]) << 6 | uint32_t(up1[x]) << 7 |
          uint32_t(up1[x - 1]) << 8 | uint32_t(up1[x - 2]) << 9 |
          uint32_t(up1[x + kAtPixels[2]]) << 10 | uint32_t(up2[x + kAtPixels[4]]) << 11 |
          uint32_t(up2[x + 1]) << 12 | uint32_t(up2[x]) << 13 | uint32_t(up2[x - 1]) << 14 |
          uint32_t(up2[x + kAtPixels[6]]) << 15;
      coder.Encode(&contexts[context], cur[x]);
    }
  }
  coder.Finish();
  try {
    *coded = coder.Output();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Fail(uint8_t** out, int32_t* length) {
  if (out) *out = nullptr;
  if (length) *length = 0;
}

}  // namespace

uint8_t** EncodeJbig2Image(uint8_t** out, uint32_t width, int32_t height, uint32_t* rows,
                           int32_t stride, bool swap, int32_t* length) {
  if (!ArgumentsValid(width, height, rows, stride)) {
    Fail(out, length);
    return out;
  }
  if (swap) {
    const size_t words = size_t(stride) / 4;
    for (int32_t y = 0; y < height; ++y) {
      uint32_t* row = const_cast<uint32_t*>(RowWords(rows, stride, y));
      for (size_t i = 0; i < words; ++i) row[i] = __builtin_bswap32(row[i]);
    }
  }
  return EncodeJbig2Generic(out, width, height, rows, stride, length);
}

uint8_t** EncodeJbig2Generic(uint8_t** out, uint32_t width, int32_t height, uint32_t* rows,
                             int32_t stride, int32_t* length) {
  if (!out || !length || !ArgumentsValid(width, height, rows, stride)) {
    Fail(out, length);
    return out;
  }
  if (width % 32 != 0) {
    const uint32_t keep = ~0u << (32 - width % 32);
    for (int32_t y = 0; y < height; ++y) const_cast<uint32_t*>(RowWords(rows, stride, y))[width / 32] &= keep;
  }
  std::vector<uint8_t> coded;
  if (!CodeGenericRegion(width, height, rows, stride, &coded) ||
      coded.size() > size_t(INT32_MAX) - kFixedBytes) {
    Fail(out, length);
    return out;
  }
  const size_t total = kFixedBytes + coded.size();
  auto* buffer = static_cast<uint8_t*>(std::malloc(total));
  if (!buffer) {
    Fail(out, length);
    return out;
  }

  CJbig2Segment page;
  page.number = 0;
  page.type = kPageInfoType;
  page.page = 1;
  page.data_length = kPageInfoLength;
  WriteJbig2SegmentHeader(page, buffer);
  uint8_t* p = buffer + Jbig2SegmentHeaderSize(page);
  p = PutJbig2Uint32(p, width);
  p = PutJbig2Uint32(p, static_cast<uint32_t>(height));
  p = PutJbig2Uint32(p, 72);  // resolution is not known here
  p = PutJbig2Uint32(p, 72);
  *p++ = 1;  // page flags: eventually lossless
  *p++ = 0;  // no striping
  *p++ = 0;

  CJbig2Segment region;
  region.number = 1;
  region.type = kImmediateGenericRegionType;
  region.page = 1;
  region.data_length = static_cast<uint32_t>(kGenericRegionHeaderLength + coded.size());
  WriteJbig2SegmentHeader(region, p);
  p += Jbig2SegmentHeaderSize(region);
  p = PutJbig2Uint32(p, width);
  p = PutJbig2Uint32(p, static_cast<uint32_t>(height));
  p = PutJbig2Uint32(p, 0);  // x location
  p = PutJbig2Uint32(p, 0);  // y location
  *p++ = 0;         // region flags: combination operator OR
  *p++ = 0;         // generic region flags: MMR off, template 0, TPGDON off
  std::memcpy(p, kAtPixels, sizeof kAtPixels);
  p += sizeof kAtPixels;
  std::memcpy(p, coded.data(), coded.size());

  *out = buffer;
  *length = static_cast<int32_t>(total);
  return out;
}
