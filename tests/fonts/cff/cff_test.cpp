// The CFF layer: DICT numbers, charstring flattening, the reader on the
// CFF tables of installed fonts, the subset writers and the serializer.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "fonts/cff/cff_charstring.h"
#include "fonts/cff/cff_file_reader.h"
#include "fonts/cff/cff_font.h"
#include "fonts/cff/cff_font_serializer.h"
#include "fonts/cff/cff_numbers.h"
#include "fonts/cff/cff_subset_writer.h"
#include "fonts/cff/open_type_cff_table.h"
#include "tests/fonts/cff/cff_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using cfftest::CffTableOf;
using cfftest::ParseCff;

// Each case checks the value and the number of bytes consumed, since a wrong length would misplace
// all that follows in a DICT. Operand 28 takes a signed 16-bit number, so 128, 0 is 0x8000 and
// reads as -32768. The pair 247, 0 is (247 - 247) * 256 + 0 + 108 = 108. Reals are not converted:
// they answer 99999, and only their length tells them apart.
TEST(CffNumbers, DictOperandsDecodeAsWritten) {
  struct Case {
    Bytes bytes;
    int32_t value;
    uint8_t length;
  };
  const Case cases[] = {
      {{28, 255, 255}, -1, 3},      {{28, 128, 0}, -32768, 3},       {{29, 255, 255, 255, 255}, -1, 5},
      {{30, 0x1F}, 99999, 2},       {{30, 0xA2, 0x5F}, 99999, 3},     {{30, 0xF1, 0x2F}, 99999, 3},
      {{139}, 0, 1},                {{247, 0}, 108, 2},               {{29, 0, 0, 0, 1}, 1, 5},
      {{30, 0x12}, 99999, 2},  // a real cut off by the end
  };
  for (const Case& c : cases) {
    uint8_t length = 0;
    EXPECT_EQ(cff::ParseDictNumber(c.bytes.data(), c.bytes.data() + c.bytes.size(), &length), c.value)
        << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(length, c.length) << ::testing::PrintToString(c.bytes);
  }
  // A number cut off by the end reads its missing bytes as zero and stops there.
  const Bytes cut = {28, 1};
  uint8_t length = 0;
  // The one byte present is the high one: 1 * 256 + 0 = 256.
  EXPECT_EQ(cff::ParseDictNumber(cut.data(), cut.data() + cut.size(), &length), 256);
  EXPECT_LE(length, 2);
}

// The cases sit on both sides of each change of form: one byte up to 107 either way, two up to
// 1131, three for the rest of the 16-bit range, then five. For 1131 the encoder takes 1131 - 108 =
// 1023 = 3 * 256 + 255, which gives 247 + 3 = 250 and 255. INT32_MIN is the one value here that
// encodes to nothing, so it has no round trip.
TEST(CffNumbers, IntegersTakeTheirShortestForm) {
  const std::pair<int32_t, Bytes> cases[] = {
      {0, {139}},         {107, {246}},      {108, {247, 0}},           {1131, {250, 255}},
      {1132, {28, 4, 108}}, {-107, {32}},   {-108, {251, 0}},           {-1131, {254, 255}},
      {-1132, {28, 251, 148}}, {32767, {28, 127, 255}}, {32768, {29, 0, 0, 128, 0}},
      {-32769, {29, 255, 255, 127, 255}}, {INT32_MIN, {}}};
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(cff::EncodeDictInteger(value), bytes) << value;
    if (bytes.empty()) continue;
    uint8_t length = 0;
    EXPECT_EQ(cff::ParseDictNumber(bytes.data(), bytes.data() + bytes.size(), &length), value);
    EXPECT_EQ(length, bytes.size());
  }
  // This encoder keeps the five-byte form even for 1, which the shortest form would write as the
  // single byte 140. Its length therefore does not depend on the value.
  EXPECT_EQ(cff::EncodeDictInteger32(1), (Bytes{29, 0, 0, 0, 1}));
  const uint8_t three[] = {1, 2, 3};
  // 1 * 65536 + 2 * 256 + 3 = 66051.
  EXPECT_EQ(cff::ReadBigEndian24(three), 66051u);
  uint8_t reversed[33];
  uint8_t source[33];
  for (int i = 0; i < 33; ++i) source[i] = static_cast<uint8_t>(i);
  cff::ReverseCopy(source, reversed, 33);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(reversed[i], 32 - i);
}

// An INDEX of charstrings.
cff::CffIndex Subrs(const std::vector<Bytes>& items) {
  // Only the count and the items are filled in; the offsets are left alone, so this index serves
  // for subroutine lookups and is not one to serialize.
  cff::CffIndex index;
  index.count = static_cast<uint16_t>(items.size());
  index.items = items;
  return index;
}

// Starts each charstring with no operands, no stems and no preceding bytes, so that one case
// cannot influence the next. A null local index stands for a font without Local Subrs.
Bytes Flatten(const Bytes& charstring, const cff::CffIndex* local, const cff::CffIndex& global) {
  uint64_t operands = 0, stems = 0;
  uint8_t last[2] = {0, 0};
  return cff::FlattenCharstring(charstring, local, global, operands, stems, last);
}

TEST(CffCharstrings, FlatteningReplacesCallsByTheirBodies) {
  // The bias depends on the number of subroutines and is added to the number in the charstring to
  // get the index. The counts tested are the last and first ones around each change, 1239 and
  // 1240, then 33899 and 33900.
  EXPECT_EQ(cff::SubrBias(1239), 107);
  EXPECT_EQ(cff::SubrBias(1240), 1131);
  EXPECT_EQ(cff::SubrBias(33899), 1131);
  EXPECT_EQ(cff::SubrBias(33900), 32768);

  const cff::CffIndex none;
  // Local subroutine 0 (number -107 with bias 107) ends in return: the
  // return goes and the caller's bytes follow the body.
  const cff::CffIndex local = Subrs({{139, 139, 21, 11}});
  // Byte 32 is the number 32 - 139 = -107, and -107 + 107 = 0 picks the first subroutine. The
  // number goes together with the callsubr (10), or a stray operand would stay in front of the
  // body.
  EXPECT_EQ(Flatten({32, 10, 14}, &local, none), (Bytes{139, 139, 21, 14}));
  // A global call the same way.
  EXPECT_EQ(Flatten({32, 29, 14}, nullptr, local), (Bytes{139, 139, 21, 14}));
  // An empty charstring stays empty.
  EXPECT_TRUE(Flatten({}, &local, none).empty());

  struct Broken {
    const char* what;
    Bytes charstring;
    cff::CffIndex local;
  };
  // In the second entry, byte 33 is -106, which the bias turns into index 1, one past the only
  // subroutine. The last two entries fail in the top-level charstring itself, before any
  // subroutine is entered.
  const Broken broken[] = {
      {"subroutine calling itself", {32, 10, 14}, Subrs({{32, 10, 11}})},
      {"subroutine number past the end", {33, 10, 14}, Subrs({{139, 11}})},
      {"callsubr without Local Subrs", {32, 10, 14}, cff::CffIndex()},
      {"call without a number", {10, 14}, Subrs({{139, 11}})},
      {"number cut off", {139, 28, 1}, cff::CffIndex()},
  };
  // A broken call contributes nothing (a self-call stops at ten levels);
  // a broken top level leaves nothing at all.
  for (const Broken& b : broken) {
    const Bytes flat = Flatten(b.charstring, b.local.count ? &b.local : nullptr, none);
    // The first byte separates the two outcomes: the entries that begin with 32 or 33 have a
    // well-formed top level whose call fails, so their endchar (14) survives. The others have to
    // come out empty.
    if (b.charstring.front() != 32 && b.charstring.front() != 33) {
      EXPECT_TRUE(flat.empty()) << b.what;
    } else {
      EXPECT_EQ(flat, Bytes{14}) << b.what;
    }
  }
  // A subroutine whose last number is cut off contributes nothing; the rest
  // of the glyph stays.
  const cff::CffIndex cut = Subrs({{28, 1}});
  // Operator 28 needs two more bytes and the subroutine has one. The call and its number vanish,
  // while the moveto after them is kept.
  EXPECT_EQ(Flatten({32, 10, 139, 139, 21, 14}, &cut, none), (Bytes{139, 139, 21, 14}));
}

// Without calls, flattening must return the input unchanged, which it can do only if it knows how
// many mask bytes follow a hintmask. A count too low would read 0xAA as an operand, and one too
// high would swallow the endchar.
TEST(CffCharstrings, HintMasksKeepTheirBytes) {
  const cff::CffIndex none;
  struct Case {
    const char* what;
    Bytes charstring;
    size_t maskBytes;
  };
  // hstem after a width and one pair: one stem; hstemhm with four operands:
  // two; a mask is (stems + 7) / 8 bytes.
  const Bytes sixStems = {139, 139, 139, 139, 139, 139, 139, 139, 139, 139, 139, 139, 1};
  Bytes nineStems(18, 139);
  nineStems.push_back(18);  // hstemhm
  // Twelve operands make six stems and (6 + 7) / 8 = 1 mask byte; eighteen make nine stems and (9
  // + 7) / 8 = 2. In the last case the two operands left before the hintmask count as one more
  // stem, so two stems still need one byte.
  const Case cases[] = {
      {"six stems", sixStems, 1},
      {"nine stems", nineStems, 2},
      {"no stems", {}, 0},
      {"two operands before the mask", {139, 139, 1, 139, 139}, 1},
  };
  for (const Case& c : cases) {
    Bytes charstring = c.charstring;
    charstring.push_back(19);  // hintmask
    for (size_t i = 0; i < c.maskBytes; ++i) charstring.push_back(0xAA);
    charstring.push_back(14);
    EXPECT_EQ(Flatten(charstring, nullptr, none), charstring) << c.what;
  }
  EXPECT_EQ(cff::CharstringToText({139, 239, 21, 14}), "0 100 rmoveto endchar ");
  // The cut-off number spoils the whole text: the 0 decoded before it is not shown either.
  EXPECT_EQ(cff::CharstringToText({139, 28, 1}), "Syntax_Error");
}

TEST(CffReader, ReadsNameKeyedAndCidKeyedPrograms) {
  std::unique_ptr<cff::CCffFont> nimbus = ParseCff(CffTableOf(cfftest::kNimbusPath, 0));
  ASSERT_NE(nimbus, nullptr);
  EXPECT_FALSE(nimbus->IsCidKeyed());
  EXPECT_EQ(nimbus->GetFontName(), "NimbusSans-Regular");
  EXPECT_GT(nimbus->charStringsIndex.count, 800);

  std::unique_ptr<cff::CCffFont> noto = ParseCff(CffTableOf(cfftest::kNotoPath, 0));
  ASSERT_NE(noto, nullptr);
  EXPECT_TRUE(noto->IsCidKeyed());
  EXPECT_EQ(noto->charStringsIndex.count, 65535);
  EXPECT_GT(noto->fdArrayIndex.count, 1);
  for (uint32_t glyph : {1u, 1000u, 20220u, 65534u}) {
    // The two lookups must undo each other. Glyph 65534 is the last one, as the count is 65535.
    EXPECT_EQ(noto->CidGlyph(noto->GlyphCid(glyph)), glyph);
  }
  // -1 means that no glyph has the CID; 70000 does not even fit in 16 bits.
  EXPECT_EQ(noto->CidGlyph(70000), -1);
}

TEST(CffSubsets, NameKeyedGlyphListIsNormalisedAndNamed) {
  std::unique_ptr<cff::CCffFont> source = ParseCff(CffTableOf(cfftest::kNimbusPath, 0));
  ASSERT_NE(source, nullptr);
  const uint16_t strings = source->stringIndex.count;
  cff::CCffSubsetWriter writer(source.get());
  std::vector<uint16_t> glyphs = {5, 3, 5, 0, 3};
  const std::string name = "ABCDEF+Nimbus1";
  ASSERT_EQ(writer.WriteNameKeyedSubset(glyphs, name), 0);
  // The writer changes the caller's list in place: it is sorted, repeats are dropped and glyph 0
  // is taken out. Code that needs its original order has to keep a copy.
  EXPECT_EQ(glyphs, (std::vector<uint16_t>{3, 5}));
  cff::CCffFont* result = writer.GetResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(std::string(result->nameIndex.items[0].begin(), result->nameIndex.items[0].end()), name);
  // INDEX offsets count from 1, so the end of the 14-byte name is 1 + 14 = 15.
  EXPECT_EQ(result->nameIndex.offsets.back(), 15u);
  // "/FSType 8 def" is the next string: SID 391 + the source's strings.
  ASSERT_EQ(result->stringIndex.count, strings + 1);
  const Bytes& added = result->stringIndex.items.back();
  EXPECT_EQ(std::string(added.begin(), added.end()), cff::kFsTypeString);
  const std::string top = result->DictToText(result->topDictIndex.items[0]);
  EXPECT_NE(top.find(std::to_string(391 + strings) + " PostScript "), std::string::npos) << top;

  cff::CCffFontSerializer serializer(result);
  ASSERT_EQ(serializer.Serialize(), 0);
  std::unique_ptr<cff::CCffFont> reread = ParseCff(serializer.TakeData());
  ASSERT_NE(reread, nullptr);
  // The glyph count stays that of the source although two glyphs were asked for, so glyph indices
  // mean the same in both fonts.
  EXPECT_EQ(reread->charStringsIndex.count, source->charStringsIndex.count);
  // The charstrings are flattened and call nothing, so no global subroutines need to be carried
  // along.
  EXPECT_TRUE(reread->globalSubrIndex.items.empty());
}

TEST(CffSubsets, CidKeyedListKeepsCharsetCharstringsAndFdSelectInStep) {
  std::unique_ptr<cff::CCffFont> source = ParseCff(CffTableOf(cfftest::kNotoPath, 0));
  ASSERT_NE(source, nullptr);
  cff::CCffSubsetWriter writer(source.get());
  // CIDs: two real ones with a repeat, CID 0 and one past the charset.
  const uint16_t high = static_cast<uint16_t>(source->GlyphCid(20220));
  const uint16_t low = static_cast<uint16_t>(source->GlyphCid(1591));
  std::vector<uint16_t> cids = {high, low, high, 0, 65535};
  ASSERT_EQ(writer.WriteCidSubset(cids, "ABCDEF+NotoSansCJKjp-Regular"), 0);
  // The repeat, CID 0 and the CID that the charset lacks are dropped without failing the call, and
  // the rest is in ascending order.
  EXPECT_EQ(cids, (std::vector<uint16_t>{low, high}));
  cff::CCffFontSerializer serializer(writer.GetResult());
  ASSERT_EQ(serializer.Serialize(), 0);
  std::unique_ptr<cff::CCffFont> subset = ParseCff(serializer.TakeData());
  ASSERT_NE(subset, nullptr);
  EXPECT_TRUE(subset->IsCidKeyed());
  // Glyph 0 plus the two CIDs kept. The new glyphs follow CID order, so the lower CID becomes
  // glyph 1 whatever the order of the request.
  EXPECT_EQ(subset->charStringsIndex.count, 3);
  EXPECT_EQ(subset->GlyphCid(1), low);
  EXPECT_EQ(subset->GlyphCid(2), high);
  EXPECT_EQ(subset->CidGlyph(high), 2);
}

}  // namespace
