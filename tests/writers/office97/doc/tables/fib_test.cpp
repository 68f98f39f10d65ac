// The FIB's version choice, its block and its views, and the byte-exact
// save of a loaded FIB.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/writers/office97/doc/tables/table_test_helpers.h"

namespace {

using namespace doc97;
using tabletest::Bytes;

// A stored FIB of `size` bytes (at least 154 while it is built).
Bytes Header(uint16_t nFib, uint16_t pairs, size_t size) {
  // The two fields at offsets 2 and 152 are little-endian. The buffer starts with at least 154
  // bytes so that both can be set, and the resize comes last: asking for 153 bytes cuts off the
  // high byte of the pair count.
  Bytes bytes(std::max<size_t>(size, 154), 0xAB);
  bytes[2] = static_cast<uint8_t>(nFib);
  bytes[3] = static_cast<uint8_t>(nFib >> 8);
  bytes[152] = static_cast<uint8_t>(pairs);
  bytes[153] = static_cast<uint8_t>(pairs >> 8);
  bytes.resize(size);
  return bytes;
}

TEST(Fib, VersionComesFromThePairCountThenFromNFib) {
  struct Case {
    uint16_t nFib, pairs, version;
    uint32_t size;
  };
  // A known pair count wins over nFib: 193 with 164 pairs gives version 268. 100 is not a known
  // count, so there nFib 257 decides both the version and the block size.
  for (const Case& c : {Case{193, 164, 268, 1472}, Case{193, 108, 217, 1024}, Case{257, 100, 257, 1248},
                        Case{193, 93, 193, 900}, Case{0x0112, 183, 274, 1630}}) {
    SCOPED_TRACE(c.pairs);
    const Bytes stored = Header(c.nFib, c.pairs, 2000);
    CFib fib = tabletest::LoadFibOf(stored);
    EXPECT_EQ(fib.GetVersion(), c.version);
    ASSERT_TRUE(fib.GetBase());
    EXPECT_EQ(fib.GetBase()->size(), c.size);
    // The whole stored FIB overwrites the presets.
    EXPECT_EQ(fib.GetU16(32), 0xABAB);
    auto out = tabletest::NewStream();
    SaveFib(fib, out);
    EXPECT_EQ(tabletest::Written(out), tabletest::Slice(stored, 0, c.size));
  }
}

TEST(Fib, UnknownPairCountAndNFibGiveNoBlock) {
  // The version is still taken from nFib, so 300 is reported although no block goes with it, and
  // the save then has nothing to write.
  CFib fib = tabletest::LoadFibOf(Header(300, 100, 2000));
  EXPECT_EQ(fib.GetVersion(), 300);
  EXPECT_FALSE(fib.GetBase());
  auto out = tabletest::NewStream();
  SaveFib(fib, out);
  EXPECT_TRUE(tabletest::Written(out).empty());
}

TEST(Fib, TruncatedHeaderLeavesTheFibUnchanged) {
  CFib fib = tabletest::LoadFibOf(Header(193, 164, 153));
  EXPECT_EQ(fib.GetVersion(), 193);
  EXPECT_FALSE(fib.GetBase());
}

TEST(Fib, CreateFibPresetsTheVersionFields) {
  CFib fib;
  Bytes header(154, 0);
  header[152] = 164;
  CreateFib(fib, header.data());
  // Stored little-endian, the low half is 0xA5EC and the high half, at offset 2, is 0x00C1, which
  // is nFib 193.
  EXPECT_EQ(fib.GetU32(0), 0x00C1A5ECu);
  EXPECT_EQ(fib.GetU16(32), 14);
  EXPECT_EQ(fib.GetU16(62), 22);
  // The 164 pairs of 8 bytes take 1312 bytes after offset 154, so these two values follow the last
  // pair. The second, 0x010C, is version 268.
  EXPECT_EQ(fib.GetU16(154 + 1312), 2);
  EXPECT_EQ(fib.GetU16(154 + 1312 + 2), 0x010C);
  EXPECT_EQ(fib.GetU16(152), 0);  // not preset
}

TEST(Fib, TemplateFibIsVersion268WithoutThe2007View) {
  const auto doc = tabletest::ReadDoc(tabletest::TemplatePath());
  CFib fib = tabletest::LoadFibOf(doc.word);
  EXPECT_EQ(fib.GetVersion(), 268);
  // The stored nFib stays 193, as the version 268 comes from the pair count alone.
  EXPECT_EQ(fib.GetU16(2), 193);
  EXPECT_TRUE(fib.Get2000() && fib.Get2002() && fib.Get2003());
  EXPECT_FALSE(fib.Get2007());
  EXPECT_TRUE(fib.GetU16(kFibFlagsOffset) & kFibWhichTblStm);
  EXPECT_EQ(fib.GetU32(kFibCbMacOffset), 4152u);
  EXPECT_EQ(fib.GetU32(kFibCcpTextOffset), 1u);
  auto out = tabletest::NewStream();
  SaveFib(fib, out);
  EXPECT_EQ(tabletest::Written(out), tabletest::Slice(doc.word, 0, 1472));
}

}  // namespace
