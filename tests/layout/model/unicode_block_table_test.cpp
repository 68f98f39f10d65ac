// The Unicode block table: the rows the layout stages switch on, the gaps,
// the bucket index, and agreement of every block with unicode-data's
// Blocks.txt.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "layout/model/unicode_block_table.h"

namespace {

// Blocks are numbered from 1, and 0 means the code point lies in no block of the table.
TEST(UnicodeBlockTableTest, LookupsGiveTheNumberedBlocks) {
  struct Case {
    uint32_t codePoint;
    uint32_t block;
  };
  // Mostly the edges of blocks and gaps: 0x085F ends block 19, 0x0860 to 0x089F belong to none,
  // and 0x08A0 starts block 20. The last two rows lie past 0x10FFFF and must give 0 without
  // reaching beyond the bucket index.
  const Case cases[] = {
      {0x0000, 1},    {0x007F, 1},    {0x0080, 2},    {0x00FF, 2},     {0x085F, 19},   {0x0860, 0},
      {0x089F, 0},    {0x08A0, 20},   {0x1AB0, 0},    {0x1C80, 0},     {0x1CC0, 61},   {0x2460, 79},
      {0x2FE0, 0},    {0x3000, 103},  {0x4E00, 116},  {0x6C34, 116},   {0x9FFF, 116},  {0xAC00, 140},
      {0xD7AF, 140},  {0xD800, 142},  {0xDB80, 143},  {0xDFFF, 144},   {0xE000, 145},  {0xE814, 145},
      {0xE815, 146},  {0xE864, 146},  {0xE865, 147},  {0xF8FF, 147},   {0xF900, 148},  {0xFF00, 157},
      {0xFFFF, 158},  {0x10000, 159}, {0x10A60, 181}, {0x10A80, 182},  {0x10A9F, 182}, {0x10B00, 183},
      {0x1D0FF, 200}, {0x1D100, 201}, {0x1EE00, 206}, {0x1F000, 207},  {0x1F700, 215}, {0x20000, 216},
      {0x2F000, 0},   {0x2F800, 219}, {0x30000, 0},   {0xE0000, 220},  {0xE0100, 221}, {0xF0000, 222},
      {0x10FFFF, 223}, {0x110000, 0}, {std::numeric_limits<uint32_t>::max(), 0},
  };
  const UnicodeBlockTable& table = UnicodeBlockTable::Instance();
  for (const Case& c : cases) {
    EXPECT_EQ(table.FindBlock(c.codePoint), c.block) << std::hex << "U+" << c.codePoint;
  }
}

// A bucket spans 0x1000 code points, so its number is the code point shifted right by 12. A block
// is listed in every bucket it meets, however long it is.
TEST(UnicodeBlockTableTest, BucketsListTheBlocksThatMeetThem) {
  const UnicodeBlockTable& table = UnicodeBlockTable::Instance();
  EXPECT_EQ(table.GetBucketSize(0), 33u);
  for (size_t bucket = 4; bucket <= 9; ++bucket) {
    EXPECT_GE(table.GetBucketSize(bucket), 1u) << bucket;
  }
  // Buckets 0x30 to 0xDF cover 0x30000 to 0xDFFFF, where the table has no block.
  for (size_t bucket = 0x30; bucket < 0xE0; ++bucket) {
    EXPECT_EQ(table.GetBucketSize(bucket), 0u) << bucket;
  }
  // Bucket 271 is 0x10F000 to 0x10FFFF, the last one in Unicode; 272 starts at 0x110000 and reads
  // as empty.
  EXPECT_EQ(table.GetBucketSize(271), 1u);
  EXPECT_EQ(table.GetBucketSize(272), 0u);
}

// Works on its own table, because AddBlock changes rows and the shared instance serves the other
// tests.
TEST(UnicodeBlockTableTest, AddBlockStoresInvertedRangesWithoutBuckets) {
  UnicodeBlockTable table;
  table.Build();
  const size_t before2 = table.GetBucketSize(2);
  const size_t before3 = table.GetBucketSize(3);
  // Row 5 is overwritten with the range as given, but as its first lies above its last, it enters
  // neither bucket 2 nor bucket 3.
  table.AddBlock(5, 0x3000, 0x2000);
  EXPECT_EQ(table.GetBlock(5).first, 0x3000u);
  EXPECT_EQ(table.GetBlock(5).last, 0x2000u);
  EXPECT_EQ(table.GetBucketSize(2), before2);
  EXPECT_EQ(table.GetBucketSize(3), before3);
  // Out-of-range indices change nothing.
  table.AddBlock(0, 0x41, 0x42);
  table.AddBlock(224, 0x41, 0x42);
  // Had either call taken effect, 0x41 could have moved out of block 1. Asking for row 224 gives a
  // row of index 0, the mark of no block.
  EXPECT_EQ(table.FindBlock(0x41), 1u);
  EXPECT_EQ(table.GetBlock(224).index, 0u);
}

// Blocks.txt of unicode-data as name -> (first, last).
std::map<std::string, std::pair<uint32_t, uint32_t>> ReadBlocksTxt() {
  std::map<std::string, std::pair<uint32_t, uint32_t>> blocks;
  std::ifstream in("/usr/share/unicode/Blocks.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t dots = line.find("..");
    size_t semi = line.find(';');
    // Lines that are not of the form "0000..007F; Basic Latin" are passed over, which also keeps
    // the substring positions below valid.
    if (dots == std::string::npos || semi == std::string::npos) continue;
    uint32_t first = std::stoul(line.substr(0, dots), nullptr, 16);
    // In that example the dots are at 4 and the semicolon at 10, so the last code point is the 10
    // - 4 - 2 = 4 characters from position 6.
    uint32_t last = std::stoul(line.substr(dots + 2, semi - dots - 2), nullptr, 16);
    std::string name = line.substr(semi + 1);
    name.erase(0, name.find_first_not_of(' '));
    blocks[name] = {first, last};
  }
  return blocks;
}

// The check runs one way: each table block must match Blocks.txt, but Blocks.txt may hold blocks
// the table leaves out.
TEST(UnicodeBlockTableTest, EveryBlockIsOneOfBlocksTxtOrAPartOfThePrivateUseArea) {
  auto blocks = ReadBlocksTxt();
  // A file that cannot be opened gives an empty map, so the test stops here with a clear cause.
  ASSERT_GT(blocks.size(), 300u);
  std::map<uint32_t, uint32_t> starts;  // first -> last of every Blocks.txt block
  for (const auto& [name, range] : blocks) starts[range.first] = range.second;
  const UnicodeBlockTable& table = UnicodeBlockTable::Instance();
  uint32_t previousLast = 0;
  for (uint32_t index = 1; index <= 223; ++index) {
    const UnicodeBlock& block = table.GetBlock(index);
    SCOPED_TRACE(index);
    EXPECT_EQ(block.index, index);
    // Block 1 starts at 0, which is not greater than the initial previousLast. From block 2 on,
    // this keeps blocks in ascending order without overlap.
    if (index > 1) {
      EXPECT_GT(block.first, previousLast);
    }
    previousLast = block.last;
    EXPECT_EQ(table.FindBlock(block.first), index);
    EXPECT_EQ(table.FindBlock(block.last), index);
    // These three split the Private Use Area, so they have no rows of their own in Blocks.txt;
    // their outer edges are compared after the loop.
    if (index >= 145 && index <= 147) continue;
    auto it = starts.find(block.first);
    // Must stop the test, as the next line reads through the iterator.
    ASSERT_NE(it, starts.end());
    EXPECT_EQ(it->second, block.last);
  }
  EXPECT_EQ(table.GetBlock(145).first, blocks["Private Use Area"].first);
  EXPECT_EQ(table.GetBlock(147).last, blocks["Private Use Area"].second);
}

}  // namespace
