#include "platform/pdf/codec/jbig2_region_patches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pdf/codec/jbig2_segment.h"

namespace {

// Appends a segment of page 1 with `data` to `stream`; returns the offset
// of its flags byte.
size_t AppendSegment(std::vector<uint8_t>* stream, uint32_t number, uint32_t type,
                     const std::vector<uint8_t>& data) {
  CJbig2Segment segment;
  segment.number = number;
  segment.type = type;
  segment.page = 1;
  segment.data_length = static_cast<uint32_t>(data.size());
  const size_t at = stream->size();
  stream->resize(at + Jbig2SegmentHeaderSize(segment));
  WriteJbig2SegmentHeader(segment, stream->data() + at);
  stream->insert(stream->end(), data.begin(), data.end());
  return at + 4;
}

void Put32(std::vector<uint8_t>* data, size_t at, uint32_t value) { PutJbig2Uint32(data->data() + at, value); }

// A 64 x 64 page, then a text region of `type` over its top-left 32 x 16
// pixels: region flags `flags`, `instances` written `at` bytes into its
// data, the data `length` bytes long. Returns the stream; `*regionFlags` is
// the offset of the region segment's flags byte.
std::vector<uint8_t> PageWithTextRegion(uint32_t type, uint16_t flags, size_t at, uint32_t instances,
                                        size_t length, size_t* regionFlags) {
  std::vector<uint8_t> stream;
  std::vector<uint8_t> page(19, 0);
  Put32(&page, 0, 64);
  Put32(&page, 4, 64);
  AppendSegment(&stream, 0, 48, page);
  std::vector<uint8_t> region(length, 0);
  if (length >= 16) {
    Put32(&region, 0, 32);
    Put32(&region, 4, 16);
  }
  if (length >= 19) {
    region[17] = static_cast<uint8_t>(flags >> 8);
    region[18] = static_cast<uint8_t>(flags);
  }
  if (at + 4 <= length) Put32(&region, at, instances);
  *regionFlags = AppendSegment(&stream, 1, type, region);
  return stream;
}

bool LeftOut(const std::vector<CJbig2SegmentPatch>& patches, size_t flagsAt, uint8_t flags) {
  for (const CJbig2SegmentPatch& patch : patches) {
    if (patch.byte && patch.offset == flagsAt && (patch.value & 0x3F) == 1 && (patch.value & 0xC0) == (flags & 0xC0)) {
      return true;
    }
  }
  return false;
}

struct TextRegionCase {
  const char* name;
  uint32_t type;
  uint16_t flags;
  size_t instancesAt;  // where the instance count is written in the data
  uint32_t instances;
  size_t length;
  bool leftOut;
};

// The instance count follows the region information and flags (19 bytes),
// the Huffman table selection (2) with Huffman coding, and the refinement's
// adaptive pixels (4) with refinement by its first template. A region may
// declare 32 instances per byte of its data.
const TextRegionCase kTextRegionCases[] = {
    {"arithmetic, within its data", 6, 0x0000, 19, 32 * 76, 76, false},
    {"arithmetic, one over its data", 6, 0x0000, 19, 32 * 76 + 1, 76, true},
    {"arithmetic, a billion from 76 bytes", 7, 0x0000, 19, 0x70400000u, 76, true},
    {"intermediate region", 4, 0x0000, 19, 0x70400000u, 76, true},
    {"Huffman, count after the table selection", 6, 0x0001, 21, 0x70400000u, 76, true},
    {"Huffman, a small count", 6, 0x0001, 21, 100, 76, false},
    {"refinement, first template", 6, 0x0002, 23, 0x70400000u, 76, true},
    {"refinement, second template", 6, 0x8002, 19, 0x70400000u, 76, true},
    {"refinement and Huffman, first template", 6, 0x0003, 25, 0x70400000u, 76, true},
    {"header cut before the count", 6, 0x0000, 19, 0x70400000u, 22, false},
};

TEST(Jbig2RegionPatches, TextRegionsDeclaringMoreInstancesThanTheirDataCodesAreLeftOut) {
  for (const TextRegionCase& c : kTextRegionCases) {
    size_t flagsAt = 0;
    std::vector<uint8_t> stream = PageWithTextRegion(c.type, c.flags, c.instancesAt, c.instances, c.length, &flagsAt);
    uint64_t budget = 0;
    const std::vector<CJbig2SegmentPatch> patches = FindJbig2RegionPatches(stream.data(), stream.size(), &budget);
    EXPECT_EQ(LeftOut(patches, flagsAt, stream[flagsAt]), c.leftOut) << c.name;
  }
}

// The count is read where the flags put it: a Huffman region's bytes where
// an arithmetic one's count would be are its table selection, not a count.
TEST(Jbig2RegionPatches, AHuffmanRegionsTableSelectionIsNotReadAsItsCount) {
  size_t flagsAt = 0;
  std::vector<uint8_t> stream = PageWithTextRegion(6, 0x0001, 21, 100, 76, &flagsAt);
  const size_t data = flagsAt + 1 + 1 + 1 + 4;  // flags, references, page, length
  stream[data + 19] = 0xFF;
  stream[data + 20] = 0xFF;
  uint64_t budget = 0;
  EXPECT_FALSE(LeftOut(FindJbig2RegionPatches(stream.data(), stream.size(), &budget), flagsAt, stream[flagsAt]));
}

struct GenericRegionCase {
  const char* name;
  uint32_t pageWidth, pageHeight;
  uint32_t width, height, x;
  bool leftOut;
};

// A generic region's columns right of its page are decoded all the same:
// a region may hold four times its pixels on the page, or 16 Mi pixels.
const GenericRegionCase kGenericRegionCases[] = {
    {"the whole page", 4096, 4096, 4096, 4096, 0, false},
    {"a little wider than the page", 4096, 4096, 4200, 4096, 0, false},
    {"a tall narrow page, a region 800000 times its width", 143, 0x01000190u, 0x07000017u, 23, 0, true},
    {"four times its part on the page", 8192, 8192, 8192, 8192, 6144, false},
    {"over four times its part on the page", 8192, 8192, 8192, 8192, 6145, true},
    {"right of the page, within 16 Mi", 64, 65536, 4096, 4096, 64, false},
    {"right of the page, over 16 Mi", 64, 65536, 8192, 4096, 64, true},
};

TEST(Jbig2RegionPatches, GenericRegionsMostlyRightOfTheirPageAreLeftOut) {
  for (const GenericRegionCase& c : kGenericRegionCases) {
    std::vector<uint8_t> stream;
    std::vector<uint8_t> page(19, 0);
    Put32(&page, 0, c.pageWidth);
    Put32(&page, 4, c.pageHeight);
    AppendSegment(&stream, 0, 48, page);
    std::vector<uint8_t> region(40, 0);
    Put32(&region, 0, c.width);
    Put32(&region, 4, c.height);
    Put32(&region, 8, c.x);
    const size_t flagsAt = AppendSegment(&stream, 1, 38, region);
    uint64_t budget = 0;
    const std::vector<CJbig2SegmentPatch> patches = FindJbig2RegionPatches(stream.data(), stream.size(), &budget);
    EXPECT_EQ(LeftOut(patches, flagsAt, stream[flagsAt]), c.leftOut) << c.name;
  }
}

// Leaving a region out keeps the flags byte's high bits (the page
// association's size and deferred non-retain), and ApplyJbig2Patches writes
// the patch into a copy.
TEST(Jbig2RegionPatches, ALeftOutRegionKeepsItsOtherFlags) {
  size_t flagsAt = 0;
  const std::vector<uint8_t> stream = PageWithTextRegion(6, 0x0000, 19, 0x70400000u, 76, &flagsAt);
  std::vector<uint8_t> flagged = stream;
  flagged[flagsAt] |= 0x80;
  uint64_t budget = 0;
  const std::vector<CJbig2SegmentPatch> patches = FindJbig2RegionPatches(flagged.data(), flagged.size(), &budget);
  ASSERT_TRUE(LeftOut(patches, flagsAt, flagged[flagsAt]));
  std::vector<uint8_t> patched;
  ApplyJbig2Patches(patches, flagged.data(), flagged.size(), &patched);
  ASSERT_EQ(patched.size(), flagged.size());
  EXPECT_EQ(patched[flagsAt], 0x81);
  EXPECT_EQ(flagged[flagsAt], 0x86);
}

}  // namespace
