#include "platform/pdf/codec/jbig2_region_patches.h"

#include <algorithm>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/jbig2_segment.h"

namespace {

// A segment data length, or a page height, not known: a generic region's
// length is then found by its end marker, and a striped page's height by
// its stripes.
constexpr uint32_t kUnknown = 0xFFFFFFFFu;

// Segments whose region is drawn straight onto the page: text (6, 7),
// halftone (22, 23), generic (38, 39) and refinement (42, 43) regions.
bool IsImmediateRegion(uint32_t type) {
  return type == 6 || type == 7 || type == 22 || type == 23 || type == 38 || type == 39 || type == 42 || type == 43;
}

// Text regions: intermediate (4) and immediate (6, 7).
bool IsTextRegion(uint32_t type) { return type == 4 || type == 6 || type == 7; }

// The symbol instances a text region's data declares, or 0 when its header
// is cut short: after the region information (17 bytes) and the flags (2)
// come the Huffman table selection (2) when the flags ask for Huffman
// coding, and the refinement's adaptive pixels (4) when they ask for
// refinement with its first template.
uint64_t TextRegionInstances(const uint8_t* body, uint32_t length) {
  if (length < 19) return 0;
  const uint32_t flags = (uint32_t{body[17]} << 8) | body[18];
  const bool huffman = flags & 0x0001;
  const bool refineWithPixels = (flags & 0x0002) && !(flags & 0x8000);
  const size_t at = 19 + (huffman ? 2 : 0) + (refineWithPixels ? 4 : 0);
  if (length < at + 4) return 0;
  return ReadJbig2Uint32(body + at);
}

// The most symbol instances a text region may declare per byte of its
// data. An instance codes at least its symbol and its place: real streams
// spend several bits on each, not a quarter of one. The arithmetic decoder
// reads on past the data's end, so a region of a few bytes that declares a
// billion instances would otherwise decode them all, one warning each.
constexpr uint64_t kMaxInstancesPerByte = 32;

// The segment type a segment is turned into to leave it out: a
// reserved type, which the decoder skips.
constexpr uint8_t kSkippedSegmentType = 1;

// The patch that leaves out the segment whose header starts at `at`: its
// flags byte keeps its high bits and takes the skipped type.
CJbig2SegmentPatch LeaveOut(const uint8_t* data, size_t at) {
  return {at + 4, static_cast<uint32_t>((data[at + 4] & 0xC0) | kSkippedSegmentType), true};
}

}  // namespace

size_t FindJbig2CutSegment(const uint8_t* data, size_t size, uint32_t* available) {
  size_t at = 0;
  CJbig2Segment segment;
  while (at < size) {
    const size_t header = ReadJbig2SegmentHeader(data + at, size - at, &segment);
    if (header == 0) return 0;
    const size_t left = size - at - header;
    if (segment.data_length != kUnknown && segment.data_length > left) {
      *available = static_cast<uint32_t>(left);
      return at + header - 4;
    }
    if (segment.data_length == kUnknown) return 0;
    at += header + segment.data_length;
  }
  return 0;
}

std::vector<CJbig2SegmentPatch> FindJbig2RegionPatches(const uint8_t* data, size_t size, uint64_t* decodeBudget) {
  constexpr uint32_t kPageInformation = 48;
  constexpr uint32_t kPatternDictionary = 16;
  constexpr uint64_t kMinRegionPixels = uint64_t{1} << 24;
  std::vector<CJbig2SegmentPatch> patches;
  *decodeBudget = pdfium_limits::kMinJbig2DecodeBytes;
  uint32_t pageWidth = 0, pageHeight = kUnknown;
  size_t at = 0;
  CJbig2Segment segment;
  while (at < size) {
    const size_t header = ReadJbig2SegmentHeader(data + at, size - at, &segment);
    if (header == 0 || segment.data_length == kUnknown) break;
    const size_t body = at + header;
    if (segment.data_length > size - body) break;
    if (segment.type == kPatternDictionary && segment.data_length >= 7) {
      // Flags, pattern width and height, the largest gray value: the
      // patterns are decoded side by side as one bitmap.
      const uint64_t patterns = uint64_t{ReadJbig2Uint32(data + body + 3)} + 1;
      if (patterns * data[body + 1] * data[body + 2] > kMinRegionPixels) {
        patches.push_back(LeaveOut(data, at));
      }
    } else if (segment.type == kPageInformation && segment.data_length >= 8) {
      pageWidth = ReadJbig2Uint32(data + body);
      pageHeight = ReadJbig2Uint32(data + body + 4);
      const uint64_t rows = pageHeight != kUnknown ? pageHeight : pageWidth;
      const uint64_t pageBytes = (uint64_t{pageWidth} + 7) / 8 * rows;
      const uint64_t ceiling = uint64_t{2} * pdfium_limits::kMaxBitmapBytes;
      *decodeBudget = std::max(*decodeBudget, std::min(4 * pageBytes, ceiling));
    } else if (IsTextRegion(segment.type) && TextRegionInstances(data + body, segment.data_length) >
                                                 kMaxInstancesPerByte * uint64_t{segment.data_length}) {
      patches.push_back(LeaveOut(data, at));
    } else if (IsImmediateRegion(segment.type) && segment.data_length >= 16) {
      // Region information: width, height, x, y.
      const uint32_t width = ReadJbig2Uint32(data + body);
      uint32_t height = ReadJbig2Uint32(data + body + 4);
      const uint32_t y = ReadJbig2Uint32(data + body + 12);
      if (pageHeight != kUnknown) {
        const uint32_t visible = y >= pageHeight ? 1 : std::max<uint32_t>(pageHeight - y, 1);
        if (height > visible) {
          patches.push_back({body + 4, visible, false});
          height = visible;
        }
      }
      // The columns right of the page are decoded but never shown.
      const uint32_t x = ReadJbig2Uint32(data + body + 8);
      const uint64_t shownWidth = x >= pageWidth ? 0 : std::min<uint64_t>(width, pageWidth - x);
      if (uint64_t{width} * height > std::max(4 * shownWidth * height, kMinRegionPixels)) {
        patches.push_back(LeaveOut(data, at));
      }
    }
    at = body + segment.data_length;
  }
  return patches;
}

void ApplyJbig2Patches(const std::vector<CJbig2SegmentPatch>& patches, const uint8_t* data, size_t size,
                       std::vector<uint8_t>* patched) {
  if (patches.empty()) return;
  if (patched->empty()) patched->assign(data, data + size);
  for (const CJbig2SegmentPatch& patch : patches) {
    if (patch.byte) {
      (*patched)[patch.offset] = static_cast<uint8_t>(patch.value);
    } else {
      PutJbig2Uint32(patched->data() + patch.offset, patch.value);
    }
  }
}
